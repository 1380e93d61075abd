/*
 * Holds what one module's function emitters share, and the tables runtime errors read. Frame types
 * and strings are made on first request and cached by declaration or by bytes. Places are numbered
 * in the order getPlace is called and packed as part << 24 | index, so definePlaces must come
 * after the last getPlace to hold them all. defineErrorTables then gathers the place tables into
 * tiger_place_tables and the file paths into tiger_files, taking over names the runtime already
 * declared.
 */
#include "module_symbols.h"

#include "code_generation_options.h"
#include "program.h"
#include "syntax_tree.h"

#include <llvm/IR/Constants.h>
#include <llvm/IR/DerivedTypes.h>
#include <llvm/IR/GlobalVariable.h>
#include <llvm/IR/Module.h>

namespace {

// The low 24 bits number a place within a part and the top 8 hold the part, so there are at most
// 256 parts of 16,777,216 places each.
constexpr unsigned placeIndexBits = 24;

std::string placesName(unsigned part)
{
    // Part 3's table is tiger.places.3, which lets declarePlaces in another module name it.
    return "tiger.places." + std::to_string(part);
}

} // namespace

// Part 0 names its string globals string and part 2 names them string.p2, which keeps the parts'
// private names apart once their texts are joined.
ModuleSymbols::ModuleSymbols(const tiger::Program& program, llvm::Module& module, const FrameLayout& frames,
                             unsigned part)
    : _program(program), _module(module), _types(module.getContext()), _frames(frames), _part(part),
      _stringName(part == 0 ? "string" : "string.p" + std::to_string(part))
{
    // 1 << (32 - 24) is 256; part 256 would not fit in the top byte of a place number.
    if (part >= (1U << (32 - placeIndexBits)))
        throw tiger_llvm::CodeGenerationError("a program cannot be split into more than 256 parts");
}

llvm::StructType* ModuleSymbols::getFrameType(const tiger::FunctionDecl& function)
{
    if (auto found = _frameTypes.find(&function); found != _frameTypes.end())
        return found->second;
    const bool isMain = function.origin == tiger::FunctionOrigin::main;
    auto* frame = llvm::StructType::create(_module.getContext(), isMain ? "frame.main" : "frame." + std::string(function.name.getName()));
    // Registered before its body is made, as a nested function's frame refers back to this one.
    _frameTypes.emplace(&function, frame);
    // Slot 0 of main is a byte pointer since main has no parent; every other slot 0 points to the
    // parent's frame, which the recursive call makes first if needed.
    std::vector<llvm::Type*> slots{isMain ? static_cast<llvm::Type*>(_types.getBytePointer())
                                          : getFrameType(*function.parent)->getPointerTo()};
    for (const tiger::VarDecl* variable : _frames.getEscapingVariables(function))
        slots.push_back(_types.getValueType(*variable->type));
    frame->setBody(slots);
    return frame;
}

llvm::Constant* ModuleSymbols::getString(std::string_view bytes)
{
    // The key goes in with a null value first, so a repeated request returns the cached constant
    // and a new one is filled in below.
    auto [entry, isNew] = _strings.try_emplace(std::string(bytes), nullptr);
    if (!isNew)
        return entry->second;
    llvm::LLVMContext& context = _module.getContext();
    llvm::Constant* text = llvm::ConstantDataArray::getString(context, llvm::StringRef(bytes.data(), bytes.size()));
    // The value is {i32 length, bytes}, and getString adds a terminating zero, so "ab" gives {2,
    // [3 x i8] "ab\0"}.
    llvm::Constant* value = llvm::ConstantStruct::getAnon(
        {llvm::ConstantInt::get(llvm::Type::getInt32Ty(context), bytes.size()), text});
    auto* global = new llvm::GlobalVariable(_module, value->getType(), true, llvm::GlobalValue::PrivateLinkage, value,
                                            _stringName);
    // Marking the address unnamed lets equal constants be merged.
    global->setUnnamedAddr(llvm::GlobalValue::UnnamedAddr::Global);
    llvm::Constant* indices[] = {llvm::ConstantInt::get(llvm::Type::getInt32Ty(context), 0),
                                 llvm::ConstantInt::get(llvm::Type::getInt32Ty(context), 1),
                                 llvm::ConstantInt::get(llvm::Type::getInt32Ty(context), 0)};
    // Indices 0, 1, 0 address the first byte of the text, so a string value points at its
    // characters with the i32 length just before them.
    entry->second = llvm::ConstantExpr::getInBoundsGetElementPtr(value->getType(), global, indices);
    return entry->second;
}

llvm::ConstantInt* ModuleSymbols::getPlace(const tiger::SourceRange& range)
{
    // Each place takes three ints, so the size divided by 3 is the next index, and the first place
    // is 0.
    const auto index = static_cast<std::uint32_t>(_places.size() / 3);
    if (index >= (1U << placeIndexBits))
        throw tiger_llvm::CodeGenerationError("the program has more checked expressions than a part can number");
    // A place outside every file (none is known to reach here) is reported as the main file's.
    _places.push_back(range.isValid() ? static_cast<std::int32_t>(range.file) : 0);
    _places.push_back(range.begin.line);
    _places.push_back(range.begin.column);
    // Part 2, index 5 gives (2 << 24) | 5 = 33554437.
    return llvm::ConstantInt::get(llvm::Type::getInt32Ty(_module.getContext()), (_part << placeIndexBits) | index);
}

llvm::GlobalVariable* ModuleSymbols::definePlaces()
{
    // This copies the places numbered so far; a getPlace after this call is not in the table.
    llvm::Constant* places = llvm::ConstantDataArray::get(_module.getContext(), llvm::ArrayRef<std::int32_t>(_places));
    return new llvm::GlobalVariable(_module, places->getType(), true, llvm::GlobalValue::InternalLinkage, places,
                                    placesName(_part));
}

llvm::GlobalVariable* ModuleSymbols::declarePlaces(unsigned part, std::size_t count)
{
    // Each place is 3 ints, so this type matches the array definePlaces wrote for that part.
    auto* type = llvm::ArrayType::get(llvm::Type::getInt32Ty(_module.getContext()), 3 * count);
    return new llvm::GlobalVariable(_module, type, true, llvm::GlobalValue::ExternalLinkage, nullptr, placesName(part));
}

void ModuleSymbols::defineErrorTables(const std::vector<llvm::GlobalVariable*>& placeTables)
{
    llvm::LLVMContext& context = _module.getContext();
    auto* tablePointer = llvm::Type::getInt32PtrTy(context);
    std::vector<llvm::Constant*> tables;
    for (llvm::GlobalVariable* table : placeTables)
        tables.push_back(llvm::ConstantExpr::getPointerCast(table, tablePointer));
    llvm::Constant* places = llvm::ConstantArray::get(llvm::ArrayType::get(tablePointer, tables.size()), tables);
    nameDefinition(*new llvm::GlobalVariable(_module, places->getType(), true, llvm::GlobalValue::ExternalLinkage, places),
                   "tiger_place_tables");

    std::vector<llvm::Constant*> names;
    // File paths are indexed by file number, the same number getPlace stores first for each place;
    // getString adds the terminating zero.
    for (std::size_t file = 0; file < _program.getFileCount(); ++file) {
        llvm::Constant* name = llvm::ConstantDataArray::getString(context, _program.getFile(file).getPath());
        auto* global = new llvm::GlobalVariable(_module, name->getType(), true, llvm::GlobalValue::PrivateLinkage, name,
                                                "file");
        names.push_back(llvm::ConstantExpr::getPointerCast(global, _types.getBytePointer()));
    }
    llvm::Constant* files = llvm::ConstantArray::get(llvm::ArrayType::get(_types.getBytePointer(), names.size()), names);
    nameDefinition(*new llvm::GlobalVariable(_module, files->getType(), true, llvm::GlobalValue::ExternalLinkage, files),
                   "tiger_files");
}

void ModuleSymbols::nameDefinition(llvm::GlobalValue& definition, const std::string& name)
{
    // A declaration already holding the name has its uses moved to the definition, cast to the
    // declaration's type, and is then erased; otherwise setName would give the definition a
    // suffixed name.
    if (llvm::GlobalValue* declared = _module.getNamedValue(name)) {
        declared->replaceAllUsesWith(llvm::ConstantExpr::getPointerCast(&definition, declared->getType()));
        declared->eraseFromParent();
    }
    definition.setName(name);
}

#include "module_emitter.h"

#include "code_generation_options.h"
#include "function_emitter.h"
#include "program.h"
#include "syntax_tree.h"

#include <llvm/IR/Constants.h>
#include <llvm/IR/DerivedTypes.h>
#include <llvm/IR/GlobalVariable.h>
#include <llvm/IR/Module.h>

#include <vector>

ModuleEmitter::ModuleEmitter(const tiger::Program& program, llvm::Module& module, std::string targetCpu)
    : _program(program), _module(module), _targetCpu(std::move(targetCpu)), _types(module.getContext()),
      _frames(program)
{
}

void ModuleEmitter::emit()
{
    // The runtime names the program with it when no place is known (a stack overflow).
    llvm::Constant* file = llvm::ConstantDataArray::getString(_module.getContext(), _program.getFile(0).getPath());
    new llvm::GlobalVariable(_module, file->getType(), true, llvm::GlobalValue::ExternalLinkage, file,
                             "tiger_program_file");
    declare(_program.getMain());
    for (const tiger::FunctionDecl* function : _program.getFunctions()) {
        if (function->origin == tiger::FunctionOrigin::primitive)
            declarePrimitive(*function);
        else
            declare(*function);
    }
    FunctionEmitter(*this, _program.getMain()).emit();
    for (const tiger::FunctionDecl* function : _program.getFunctions()) {
        if (function->origin != tiger::FunctionOrigin::primitive)
            FunctionEmitter(*this, *function).emit();
    }
}

void ModuleEmitter::declare(const tiger::FunctionDecl& function)
{
    const bool isMain = function.origin == tiger::FunctionOrigin::main;
    llvm::PointerType* bytePointer = _types.getBytePointer();

    std::vector<llvm::Type*> frameSlots{bytePointer};
    for (const tiger::VarDecl* variable : _frames.getEscapingVariables(function))
        frameSlots.push_back(_types.getValueType(*variable->type));
    const std::string name = isMain ? std::string("main") : std::string(function.name.getName());
    _frameTypes.emplace(&function, llvm::StructType::create(_module.getContext(), frameSlots, "frame." + name));

    std::vector<llvm::Type*> parameters;
    if (!isMain)
        parameters.push_back(bytePointer);
    for (const tiger::VarDecl* parameter : function.parameters)
        parameters.push_back(_types.getValueType(*parameter->type));
    llvm::Type* result = isMain ? llvm::Type::getVoidTy(_module.getContext()) : _types.getValueType(*function.result);
    auto* type = llvm::FunctionType::get(result, parameters, false);
    // The dot keeps the program's names apart from the C library's and the runtime's.
    auto* emitted = llvm::Function::Create(type, isMain ? llvm::Function::ExternalLinkage : llvm::Function::InternalLinkage,
                                           isMain ? "tiger_main" : "tiger." + name, _module);
    emitted->addFnAttr(llvm::Attribute::NoUnwind);
    emitted->addFnAttr("target-cpu", _targetCpu);
    if (!isMain) {
        emitted->getArg(0)->setName("link");
        for (std::size_t i = 0; i < function.parameters.size(); ++i)
            emitted->getArg(i + 1)->setName(std::string(function.parameters[i]->name.getName()));
    }
    _functions.emplace(&function, emitted);
}

void ModuleEmitter::declarePrimitive(const tiger::FunctionDecl& function)
{
    std::vector<llvm::Type*> parameters;
    for (const tiger::VarDecl* parameter : function.parameters)
        parameters.push_back(_types.getValueType(*parameter->type));
    auto* type = llvm::FunctionType::get(_types.getValueType(*function.result), parameters, false);
    llvm::FunctionCallee callee = _module.getOrInsertFunction(function.name.getName(), type);
    auto* declared = llvm::dyn_cast<llvm::Function>(callee.getCallee());
    if (!declared)
        throw tiger_llvm::CodeGenerationError("the primitive " + std::string(function.name.getName()) +
                                              " clashes with another declaration of that name");
    _functions.emplace(&function, declared);
}

llvm::Constant* ModuleEmitter::getString(std::string_view bytes)
{
    auto [entry, isNew] = _strings.try_emplace(std::string(bytes), nullptr);
    if (!isNew)
        return entry->second;
    llvm::LLVMContext& context = _module.getContext();
    llvm::Constant* text = llvm::ConstantDataArray::getString(context, llvm::StringRef(bytes.data(), bytes.size()));
    llvm::Constant* value = llvm::ConstantStruct::getAnon(
        {llvm::ConstantInt::get(llvm::Type::getInt32Ty(context), bytes.size()), text});
    auto* global = new llvm::GlobalVariable(_module, value->getType(), true, llvm::GlobalValue::PrivateLinkage, value,
                                            "string");
    global->setUnnamedAddr(llvm::GlobalValue::UnnamedAddr::Global);
    llvm::Constant* indices[] = {llvm::ConstantInt::get(llvm::Type::getInt32Ty(context), 0),
                                 llvm::ConstantInt::get(llvm::Type::getInt32Ty(context), 1),
                                 llvm::ConstantInt::get(llvm::Type::getInt32Ty(context), 0)};
    entry->second = llvm::ConstantExpr::getInBoundsGetElementPtr(value->getType(), global, indices);
    return entry->second;
}

llvm::Constant* ModuleEmitter::getPlace(const tiger::SourceRange& range)
{
    std::string place = range.isValid() ? _program.getFile(range.file).getPath() : std::string("tiger");
    place += ':' + std::to_string(range.begin.line) + '.' + std::to_string(range.begin.column);
    auto [entry, isNew] = _places.try_emplace(place, nullptr);
    if (isNew) {
        llvm::Constant* text = llvm::ConstantDataArray::getString(_module.getContext(), place);
        auto* global = new llvm::GlobalVariable(_module, text->getType(), true, llvm::GlobalValue::PrivateLinkage,
                                                text, "place");
        global->setUnnamedAddr(llvm::GlobalValue::UnnamedAddr::Global);
        entry->second = llvm::ConstantExpr::getPointerCast(global, _types.getBytePointer());
    }
    return entry->second;
}

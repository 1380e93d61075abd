/*
 * Builds the module that a program emitted in parts is printed with first: the types, the runtime
 * when the options ask for it, and the primitives, all emitted as part 0. print completes the
 * error tables from part 0's places and every part's place table, verifies the module, and prints
 * it with the parts' tables and tiger_main detached, recording the struct type names the text
 * defines. has tells whether the module already names a global value.
 */
#include "base_module.h"

#include "program.h"
#include "program_part.h"
#include "runtime_linker.h"

#include <llvm/IR/Module.h>
#include <llvm/IR/TypeFinder.h>
#include <llvm/Support/raw_ostream.h>

BaseModule::BaseModule(const tiger::Program& program, const FrameLayout& frames,
                       const tiger_llvm::CodeGenerationOptions& options, const target_machine::ModuleTarget& target)
    : _options(options), _module(program.getFile(0).getPath(), target),
      _emitter(program, *_module.module, frames, target.cpu, 0)
{
    _emitter.declareTypes();
    if (options.includeRuntime)
        runtime_linker::link(*_module.module, options.target);
    _emitter.declarePrimitives();
}

std::string BaseModule::print(const std::vector<std::unique_ptr<ProgramPart>>& parts)
{
    llvm::Module& module = *_module.module;
    ModuleSymbols& symbols = _emitter.getSymbols();
    // Part 0's own place table is defined here, while each part's table is only declared. Every
    // table goes to the error tables, part 0's first and then the parts in their given order.
    std::vector<llvm::GlobalVariable*> placeTables{symbols.definePlaces()};
    std::vector<llvm::GlobalVariable*> partTables;
    for (const std::unique_ptr<ProgramPart>& part : parts)
        partTables.push_back(symbols.declarePlaces(part->getIndex(), part->getPlaceCount()));
    placeTables.insert(placeTables.end(), partTables.begin(), partTables.end());
    symbols.defineErrorTables(placeTables);
    // Hiding happens before verification, so the verified module is the one that gets printed.
    if (_options.includeRuntime)
        runtime_linker::hideAllButMain(module);
    _module.verify();

    // Taken out of the module's lists for the printer, not deleted: it names them where they are
    // used, and they go back afterwards.
    for (llvm::GlobalVariable* table : partTables)
        table->removeFromParent();
    // tiger_main is detached too when present, so the printed text leaves it to the part that
    // defines it.
    llvm::Function* programMain = module.getFunction("tiger_main");
    if (programMain)
        programMain->removeFromParent();
    // With the part tables and tiger_main detached, the finder collects only the named struct
    // types reached from what stays. _typeNames keeps what earlier calls added.
    llvm::TypeFinder types;
    types.run(module, true);
    for (const llvm::StructType* type : types)
        _typeNames.insert(type->getName().str());
    std::string text;
    llvm::raw_string_ostream printed(text);
    module.print(printed, nullptr);
    printed.flush();
    // Reattached at the end of the lists, so the module holds them again once the text is printed.
    for (llvm::GlobalVariable* table : partTables)
        module.getGlobalList().push_back(table);
    if (programMain)
        module.getFunctionList().push_back(programMain);
    return text;
}

// True for a global value of that name of any kind, function or variable, declared or defined.
bool BaseModule::has(const std::string& name) const
{
    return _module.module->getNamedValue(name) != nullptr;
}

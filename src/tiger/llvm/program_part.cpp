/*
 * Builds one part of a large program in a context of its own. build emits the part, verifies it,
 * and writes every global and defined function as text. Along the way it records the defined
 * names, the struct types and the declarations, which the printer merges across parts. The getters
 * hold results only after build.
 */
#include "program_part.h"

#include "ir_text_writer.h"
#include "module_emitter.h"

#include <llvm/IR/Module.h>
#include <llvm/IR/TypeFinder.h>

#include <utility>

ProgramPart::ProgramPart(const tiger::Program& program, const FrameLayout& frames, target_machine::ModuleTarget target,
                         unsigned index, bool withMain, std::span<const tiger::FunctionDecl* const> functions)
    : _program(program), _frames(frames), _target(std::move(target)), _index(index), _withMain(withMain),
      _functions(functions)
{
}

void ProgramPart::build()
{
    // A fresh context per part means threads building parts share no LLVM state.
    _built = ModuleInContext("part" + std::to_string(_index), _target);
    llvm::Module& module = *_built.module;
    ModuleEmitter emitter(_program, module, _frames, _target.cpu, _index);
    emitter.declareAll();
    emitter.define(_withMain, _functions);
    // This runs after every body is emitted, so the table holds every place the part numbered.
    emitter.getSymbols().definePlaces();
    _placeCount = emitter.getSymbols().getPlaceCount();

    _built.verify();

    llvm::TypeFinder types;
    // true keeps only named struct types, the ones every part names alike.
    types.run(module, true);
    _structTypes.assign(types.begin(), types.end());
    for (const llvm::GlobalVariable& global : module.globals()) {
        ir_text_writer::appendGlobal(global, _definitions);
        _definedNames.push_back(global.getName().str());
    }
    for (const llvm::Function& function : module) {
        if (function.isDeclaration()) {
            // These point into the part's own module and stay valid while _built holds it.
            _declarations.push_back(&function);
            continue;
        }
        ir_text_writer::appendFunction(function, _definitions);
        _definedNames.push_back(function.getName().str());
    }
}

void ProgramPart::keepUntilExit()
{
    _built.keepUntilExit();
}

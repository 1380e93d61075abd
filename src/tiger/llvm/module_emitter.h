#pragma once

#include "module_symbols.h"

#include <llvm/IR/Attributes.h>

#include <span>
#include <string>

namespace llvm {
class Module;
}

namespace tiger {
class Program;
struct FunctionDecl;
} // namespace tiger

// Builds the module of a checked program, or of one part of it: one LLVM function per Tiger
// function (the program's own expression becomes `tiger_main`, which the runtime's `main` calls),
// with the constants and runtime declarations they share. The runtime may already be linked into
// the module.
class ModuleEmitter {
public:
    ModuleEmitter(const tiger::Program& program, llvm::Module& module, const FrameLayout& frames,
                  const std::string& targetCpu, unsigned part);

    // The whole program in this module.
    void emit();
    // Every type and function of the program, made in the same order in every part, so that the
    // parts give them the same names.
    void declareAll();
    // For the part that holds the runtime and none of the functions: the types, before the runtime
    // is linked in, so that they are named as in every other part, and the primitives, after it.
    void declareTypes();
    void declarePrimitives();
    // The bodies of the main expression, when asked, and of the given functions; every other
    // function of the program is left a declaration another part defines.
    void define(bool withMain, std::span<const tiger::FunctionDecl* const> functions);

    ModuleSymbols& getSymbols() { return _symbols; }

private:
    void declare(const tiger::FunctionDecl& function);
    void declarePrimitive(const tiger::FunctionDecl& function);

    const tiger::Program& _program;
    llvm::Module& _module;
    ModuleSymbols _symbols;
    llvm::AttributeList _functionAttributes;
};

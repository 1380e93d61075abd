#pragma once

#include "module_symbols.h"

#include <string>

namespace llvm {
class Module;
}

namespace tiger {
class Program;
struct FunctionDecl;
} // namespace tiger

// Builds the module of a checked program: one LLVM function per Tiger function (the program's own
// expression becomes `tiger_main`, which the runtime's `main` calls), with the constants and
// runtime declarations they share. The runtime may already be linked into the module.
class ModuleEmitter {
public:
    ModuleEmitter(const tiger::Program& program, llvm::Module& module, std::string targetCpu);

    void emit();

private:
    void declare(const tiger::FunctionDecl& function);
    void declarePrimitive(const tiger::FunctionDecl& function);

    const tiger::Program& _program;
    llvm::Module& _module;
    std::string _targetCpu;
    ModuleSymbols _symbols;
};

#pragma once

#include "code_generation_options.h"

#include <memory>
#include <string>

namespace llvm {
class Module;
class TargetMachine;
} // namespace llvm

namespace target_machine {

// The machine clang compiles for with the given target: `-m32` on this host for i386, the host
// itself for native. Throws tiger_llvm::CodeGenerationError when LLVM lacks the target.
std::unique_ptr<llvm::TargetMachine> create(tiger_llvm::Target target);

// What a module takes from the machine, copied out, so that modules built on other threads can
// take it without touching the machine.
struct ModuleTarget {
    std::string triple;
    std::string dataLayout;
    std::string cpu;
};

ModuleTarget describe(const llvm::TargetMachine& machine);

// Gives the module exactly the triple and data layout clang would give it.
void configure(llvm::Module& module, const ModuleTarget& target);

} // namespace target_machine

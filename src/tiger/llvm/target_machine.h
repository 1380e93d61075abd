#pragma once

#include "code_generation_options.h"

#include <memory>

namespace llvm {
class Module;
class TargetMachine;
} // namespace llvm

namespace target_machine {

// The machine clang compiles for with the given target: `-m32` on this host for i386, the host
// itself for native. Throws tiger_llvm::CodeGenerationError when LLVM lacks the target.
std::unique_ptr<llvm::TargetMachine> create(tiger_llvm::Target target);

// Gives the module exactly the triple and data layout clang would give it.
void configure(llvm::Module& module, const llvm::TargetMachine& machine);

} // namespace target_machine

#pragma once

#include "code_generation_options.h"

namespace llvm {
class Module;
} // namespace llvm

namespace runtime_linker {

// Links the embedded runtime of the target into the module. Throws tiger_llvm::CodeGenerationError
// if the bitcode is unusable.
void link(llvm::Module& module, tiger_llvm::Target target);

// Makes everything the module defines but `main` internal, so the optimiser may inline the runtime
// and drop what the program does not use.
void hideAllButMain(llvm::Module& module);

} // namespace runtime_linker

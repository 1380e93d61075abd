#pragma once

#include "code_generation_options.h"

namespace llvm {
class Module;
} // namespace llvm

namespace runtime_linker {

// Links the embedded runtime of the target into the module; everything it defines but `main`
// becomes internal, so the optimiser may inline it and drop what the program does not use.
// Throws tiger_llvm::CodeGenerationError if the bitcode is unusable.
void link(llvm::Module& module, tiger_llvm::Target target);

} // namespace runtime_linker

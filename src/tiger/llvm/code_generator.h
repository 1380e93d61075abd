#pragma once

#include "code_generation_options.h"

#include <ostream>

namespace tiger {
class Program;
}

namespace tiger_llvm {

// Prints the LLVM IR of an accepted program. Runtime error places name the program's files as they
// were given to the front end. Throws CodeGenerationError.
void printIr(const tiger::Program& program, const CodeGenerationOptions& options, std::ostream& out);

} // namespace tiger_llvm

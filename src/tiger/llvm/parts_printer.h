#pragma once

#include "code_generation_options.h"
#include "target_machine.h"

#include <ostream>

namespace tiger {
class Program;
}

class FrameLayout;

// Prints a large program built in parts, each on a thread of its own, as one module: the runtime
// and the tables runtime errors read, printed by LLVM, then what each part defines, written by our
// own writer. No pass runs on a program built in parts.
namespace parts_printer {

void print(const tiger::Program& program, const FrameLayout& frames, const tiger_llvm::CodeGenerationOptions& options,
           const target_machine::ModuleTarget& target, unsigned partCount, std::ostream& out);

} // namespace parts_printer

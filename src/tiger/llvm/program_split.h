#pragma once

#include "code_generation_options.h"

#include <span>
#include <vector>

namespace tiger {
class Program;
struct FunctionDecl;
} // namespace tiger

// Cutting a large program into parts that are built on several threads at once.
namespace program_split {

// How many parts to build the program in; 0 keeps it in one module, which the optimiser can see whole.
unsigned countParts(const tiger::Program& program, const tiger_llvm::CodeGenerationOptions& options);

// The program's functions in at most `parts` runs of about the same size of source, in order.
std::vector<std::span<const tiger::FunctionDecl* const>> cut(const tiger::Program& program, unsigned parts);

} // namespace program_split

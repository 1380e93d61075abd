#pragma once

#include "program.h"

#include <iosfwd>
#include <optional>

// The one door from the driver to the code generator, so a build without one still checks programs.
enum class CodeTarget { i386, native };

struct CodeGenerationOptions {
    bool withRuntime = false; // link the runtime into the printed module
    std::optional<int> optimisationLevel; // none: the fastest programs the compile time allows
    CodeTarget target = CodeTarget::i386;
    std::optional<unsigned> parts; // none: decided by the program's size
};

// Prints the accepted program's LLVM IR on out. Returns the exit status: 0, or 2 after writing
// `quillon-tigerc: error: …` on err.
int printLlvmIr(const tiger::Program& program, const CodeGenerationOptions& options, std::ostream& out,
                std::ostream& err);

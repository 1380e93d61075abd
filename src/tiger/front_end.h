#pragma once

#include "file_loader.h"
#include "program.h"

#include <memory>
#include <string>

namespace tiger {

struct CheckOptions {
    // Every name's occurrences and what they refer to, for the editor; a compiler has no use for
    // them, and on a huge program they cost a good part of the checking.
    bool recordNameUses = true;
};

// Reads, parses, binds and type-checks the file at path and everything it imports. Never throws on
// a bad program: every problem is a diagnostic in the result.
std::unique_ptr<Program> checkFile(const std::string& path, FileLoader& loader, const CheckOptions& options = {});

// Writes `FILE:LOCATION: error: message` (FILE as the program's file was named) for each problem.
std::string formatDiagnostic(const Program& program, const Diagnostic& diagnostic);

} // namespace tiger

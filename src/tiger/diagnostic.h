#pragma once

#include "source_range.h"

#include <string>

namespace tiger {

// fileProblem: the main file could not be read or is not UTF-8 (a usage-level failure);
// error: the program is rejected.
enum class DiagnosticKind { fileProblem, error };

struct Diagnostic {
    DiagnosticKind kind = DiagnosticKind::error;
    SourceRange range; // invalid when the problem has no place (an unreadable main file)
    std::string message;
};

} // namespace tiger

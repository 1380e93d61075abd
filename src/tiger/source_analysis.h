#pragma once

#include "file_loader.h"
#include "program.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tiger {

// A place in some file, for jumping to a declaration.
struct SourceLocation {
    std::string path;
    SourceRange range;
};

// The editor's questions about one open Tiger file, answered from one check of its current text.
// Positions and ranges are in that file (file 0); columns count characters.
class SourceAnalysis {
public:
    // Checks text as the file at path; imported files come through loader (open buffers first).
    SourceAnalysis(const std::string& path, std::string text, FileLoader& loader);

    // This file's problems, and each imported file's at the import that brought it in.
    std::vector<Diagnostic> getDiagnostics() const;
    // What the name at position is: `x: int`, `f(a: int): list`, `type t = {…}`.
    std::optional<std::string> getHoverText(SourcePosition position) const;
    // Where the name at position is declared; nothing for library names.
    std::optional<SourceLocation> getDefinition(SourcePosition position) const;
    // Every occurrence in this file of the declaration the name at position refers to.
    std::vector<SourceRange> getUses(SourcePosition position) const;

    const Program& getProgram() const { return *_program; }

private:
    const NameUse* findUse(SourcePosition position) const;
    SourceRange placeInThisFile(const SourceRange& range) const;

    std::unique_ptr<Program> _program;
    std::vector<NameUse> _usesHere; // in order of position
};

} // namespace tiger

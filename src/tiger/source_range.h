#pragma once

#include <cstdint>
#include <string>

namespace tiger {

// Index of a file in the program's file list; the main file is 0.
using FileId = std::uint32_t;
inline constexpr FileId noFile = UINT32_MAX;

// Lines and columns count from 1; columns count characters (code points), not bytes.
struct SourcePosition {
    int line = 0;
    int column = 0;
    friend bool operator==(SourcePosition, SourcePosition) = default;
    friend auto operator<=>(SourcePosition, SourcePosition) = default;
};

// The end is inclusive: the position of the last character. Library declarations have file noFile.
struct SourceRange {
    FileId file = noFile;
    SourcePosition begin;
    SourcePosition end;
    friend bool operator==(const SourceRange&, const SourceRange&) = default;

    bool isValid() const { return file != noFile; }
    bool contains(SourcePosition position) const { return begin <= position && position <= end; }
};

// The span from a to b, both inclusive (same file).
inline SourceRange spanning(const SourceRange& first, const SourceRange& last)
{
    return {first.file, first.begin, last.end};
}

// `L.C`, `L.C-C2` on one line or `L.C-L2.C2`.
std::string formatLocation(const SourceRange& range);

} // namespace tiger

/*
 * Formats a range compactly: begin 3.5 and end 3.9 give `3.5-9`, and begin 3.5 and end 4.2 give
 * `3.5-4.2`.
 */
#include "source_range.h"

namespace tiger {

std::string formatLocation(const SourceRange& range)
{
    std::string text = std::to_string(range.begin.line) + '.' + std::to_string(range.begin.column);
    // A range of one character shows only its start.
    if (range.end == range.begin)
        return text;
    if (range.end.line == range.begin.line)
        return text + '-' + std::to_string(range.end.column);
    return text + '-' + std::to_string(range.end.line) + '.' + std::to_string(range.end.column);
}

} // namespace tiger

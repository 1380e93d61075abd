#pragma once

#include "source_range.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tiger {

// One file's text with its line starts, so byte offsets turn into lines and character columns.
class SourceFile {
public:
    SourceFile(std::string path, std::string text);

    const std::string& getPath() const { return _path; }
    std::string_view getText() const { return _text; }

    SourcePosition positionOf(std::size_t offset) const;
    // The byte offset of a position; the text's end when past it.
    std::size_t offsetOf(SourcePosition position) const;

    // The offset of the first byte that does not belong to well-formed UTF-8, if any.
    std::optional<std::size_t> findInvalidUtf8() const;

private:
    std::string _path;
    std::string _text;
    std::vector<std::size_t> _lineStarts;
};

} // namespace tiger

#pragma once

#include <QString>

#include <optional>

// A place typed into "Go to line": a line, and maybe a column, both counted from 1.
struct LineTarget {
    int line = 1;
    int column = 1;

    bool operator==(const LineTarget&) const = default;
};

namespace line_target {

// "12" or "12:5", spaces allowed around the numbers; nothing for anything else, 0 included.
std::optional<LineTarget> parse(const QString& typed);

} // namespace line_target

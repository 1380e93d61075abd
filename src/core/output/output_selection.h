#pragma once

#include "output/output_lines.h"

#include <QString>

#include <optional>

// A place between two characters of the output: a line and a column in it.
struct OutputPoint {
    qsizetype line = 0;
    qsizetype column = 0;

    auto operator<=>(const OutputPoint&) const = default;
};

// The stretch of output the user picked out, from where the press was to where the pointer is.
// The lines may change under it, so everything it hands out is clamped to the current lines.
class OutputSelection {
public:
    void begin(OutputPoint point) { _anchor = _cursor = point; }
    void extendTo(OutputPoint point) { _cursor = point; }
    void selectAll(const OutputLines& lines);

    bool isEmpty() const { return _anchor == _cursor; }
    OutputPoint start() const { return std::min(_anchor, _cursor); }
    OutputPoint end() const { return std::max(_anchor, _cursor); }

    // The selected columns of one line, [first, second); nothing when the line isn't selected.
    // A line whose break is selected too reports a second column past its last character.
    std::optional<std::pair<qsizetype, qsizetype>> columnsOn(const OutputLines& lines, qsizetype line) const;

    // The selected text, lines joined by line feeds; the carriage return of a CR LF pair is left out
    // as the view doesn't show it either.
    QString text(const OutputLines& lines) const;

private:
    OutputPoint _anchor;
    OutputPoint _cursor;
};

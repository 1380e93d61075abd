/*
 * Turns the anchor and cursor into per-line column ranges and copied text, always measured against
 * shownLine so a CR LF pair's carriage return is neither highlighted nor copied. text is built
 * from columnsOn, one line at a time.
 */
#include "output/output_selection.h"

void OutputSelection::selectAll(const OutputLines& lines)
{
    const qsizetype last = lines.count() - 1;
    _anchor = {};
    _cursor = {last, lines.shownLine(last).size()};
}

std::optional<std::pair<qsizetype, qsizetype>> OutputSelection::columnsOn(const OutputLines& lines,
                                                                          qsizetype line) const
{
    const OutputPoint from = start();
    const OutputPoint to = end();
    if (isEmpty() || line < from.line || line > to.line || line >= lines.count())
        return std::nullopt;
    const qsizetype length = lines.shownLine(line).size();
    const qsizetype first = line == from.line ? std::min(from.column, length) : 0;
    // The last line has no break to select, whatever the selection held when there were more lines.
    const bool breakSelected = line != to.line && line + 1 < lines.count();
    const qsizetype second = breakSelected ? length + 1 : line == to.line ? std::min(to.column, length) : length;
    if (second <= first)
        return std::nullopt;
    return std::make_pair(first, second);
}

QString OutputSelection::text(const OutputLines& lines) const
{
    QString text;
    if (isEmpty())
        return text;
    const qsizetype last = std::min(end().line, lines.count() - 1);
    for (qsizetype line = start().line; line <= last; ++line) {
        const auto columns = columnsOn(lines, line);
        if (!columns)
            continue;
        const QStringView shown = lines.shownLine(line);
        text += shown.mid(columns->first, std::min(columns->second, shown.size()) - columns->first);
        // A second column past the shown text is how columnsOn marks a selected break, so a line
        // feed joins this line to the next.
        if (columns->second > shown.size())
            text += u'\n';
    }
    return text;
}

/*
 * Parses text typed into Go to line into a LineTarget: the text is split at colons, each part must
 * pass positiveNumber, and a missing column becomes 1.
 */
#include "line_target.h"

#include <QStringList>

namespace line_target {

namespace {

std::optional<int> positiveNumber(const QString& text)
{
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    // toInt takes a sign, which no line number has.
    if (!ok || number < 1 || text.trimmed().startsWith(u'+'))
        return std::nullopt;
    return number;
}

} // namespace

std::optional<LineTarget> parse(const QString& typed)
{
    const QStringList parts = typed.split(u':');
    // "12:5:3" has three parts and is refused; "12:" and ":5" leave an empty part, which toInt
    // rejects.
    if (parts.size() > 2)
        return std::nullopt;
    const std::optional<int> line = positiveNumber(parts.first());
    if (!line)
        return std::nullopt;
    if (parts.size() == 1)
        return LineTarget{*line, 1};
    const std::optional<int> column = positiveNumber(parts.last());
    if (!column)
        return std::nullopt;
    return LineTarget{*line, *column};
}

} // namespace line_target

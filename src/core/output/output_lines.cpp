/*
 * Finds each line start once, when built, so that line and shownLine only slice views of the one
 * stored text. The same pass also measures longestLine.
 */
#include "output_lines.h"

#include <algorithm>

OutputLines::OutputLines(QString text) : _text(std::move(text))
{
    _starts.append(0);
    qsizetype from = 0;
    while (true) {
        const qsizetype lineFeed = _text.indexOf(u'\n', from);
        if (lineFeed < 0)
            break;
        _longestLine = std::max(_longestLine, lineFeed - from);
        from = lineFeed + 1;
        _starts.append(from);
    }
    _longestLine = std::max(_longestLine, _text.size() - from);
}

QStringView OutputLines::line(qsizetype index) const
{
    const qsizetype start = _starts.at(index);
    const qsizetype end = index + 1 < _starts.size() ? _starts.at(index + 1) - 1 : _text.size();
    return QStringView(_text).mid(start, end - start);
}

QStringView OutputLines::shownLine(qsizetype index) const
{
    QStringView shown = line(index);
    if (shown.endsWith(u'\r'))
        shown.chop(1);
    return shown;
}

/*
 * Turns the token dump for a text into one line of "[piece]class" items, so tables can be checked
 * by eye. Each dump line is split into a start offset, an end offset and a class, and the offsets
 * cut the piece out of the text's code points.
 */
#include "token_description.h"

#include "highlighted_text.h"
#include "token_dump.h"

#include <QList>
#include <QStringList>

QString describeTokens(const Grammar& grammar, const QString& text)
{
    // Offsets are used as indexes into UCS-4 code points, not UTF-16 units, so a character outside
    // the BMP counts as one; for "let x" a dump line "0 3 keyword" gives "[let]keyword".
    const QList<uint> codePoints = text.toUcs4();
    QStringList items;
    const QStringList lines = token_dump::format(highlightText(grammar, text), text).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const QStringList fields = line.split(u' ');
        const qsizetype start = fields[0].toLongLong();
        const qsizetype end = fields[1].toLongLong();
        const QList<uint> piece = codePoints.mid(start, end - start);
        items << u'[' + QString::fromUcs4(reinterpret_cast<const char32_t*>(piece.constData()), piece.size()) + u']' +
                     fields[2];
    }
    return items.join(u' ');
}

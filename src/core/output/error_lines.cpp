/*
 * Puts "[ERROR] " tags on lines of tool output, so that the pane shows them as errors.
 */
#include "output/error_lines.h"

#include <QRegularExpression>
#include <QStringList>

namespace error_lines {

QString appendTo(const QString& printed, const QString& failure)
{
    QString text = printed;
    // An empty printed text gets no line feed, so the result starts with the first error line.
    if (!text.isEmpty() && !text.endsWith(u'\n'))
        text += u'\n';
    // split keeps empty pieces: a failure of "a\n" gives "[ERROR] a\n[ERROR] \n".
    const QStringList lines = failure.split(u'\n');
    for (const QString& line : lines)
        text += QStringLiteral("[ERROR] ") + line + u'\n';
    return text;
}

QString tagUntagged(const QString& text)
{
    // Anchored at the start and upper case only, so " [INFO]" and "[warn]" both count as untagged.
    static const QRegularExpression levelTag(QStringLiteral("^\\[[A-Z]+\\]"));
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) {
        // Blank and whitespace-only lines stay as they are.
        if (!line.trimmed().isEmpty() && !levelTag.match(line).hasMatch())
            line.prepend(QStringLiteral("[ERROR] "));
    }
    return lines.join(u'\n');
}

} // namespace error_lines

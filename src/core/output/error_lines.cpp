#include "output/error_lines.h"

#include <QStringList>

namespace error_lines {

QString appendTo(const QString& printed, const QString& failure)
{
    QString text = printed;
    if (!text.isEmpty() && !text.endsWith(u'\n'))
        text += u'\n';
    const QStringList lines = failure.split(u'\n');
    for (const QString& line : lines)
        text += QStringLiteral("[ERROR] ") + line + u'\n';
    return text;
}

} // namespace error_lines

#include "error_places.h"

#include "output_line_level.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace error_places {

QString keyOf(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

ByFile fromOutput(const OutputLines& lines, const QString& projectRoot)
{
    // A path ending in a Java or Tiger file name, a colon, and the line, bracketed or not.
    static const QRegularExpression place(QStringLiteral(R"(([^\s:\[\]]*\.(?:java|tig)):\[?(\d+)(?=[,.:)\]]|$))"));
    const QDir root(projectRoot);
    ByFile byFile;
    for (qsizetype index = 0; index < lines.count(); ++index) {
        const QStringView line = lines.line(index);
        if (outputLineLevel(line) != OutputLineLevel::error)
            continue;
        for (QRegularExpressionMatchIterator places = place.globalMatch(line); places.hasNext();) {
            const QRegularExpressionMatch match = places.next();
            const int number = match.capturedView(2).toInt();
            if (number > 0)
                byFile[keyOf(root.absoluteFilePath(match.captured(1)))].insert(number - 1);
        }
    }
    return byFile;
}

} // namespace error_places

/*
 * Turns the "[ERROR]" lines of the output into complaints grouped by file and line, with
 * output_place finding the places that each line names.
 */
#include "error_places.h"

#include "output_line_level.h"
#include "output_place.h"

#include <QDir>
#include <QFileInfo>

namespace error_places {

QString keyOf(const QString& path)
{
    // Made absolute, then cleaned, so "src/../main.tig" and "main.tig" give the same key.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

ByFile fromOutput(const OutputLines& lines, const QString& projectRoot)
{
    static constexpr QStringView errorTag = u"[ERROR]";
    const QDir root(projectRoot);
    ByFile byFile;
    for (qsizetype index = 0; index < lines.count(); ++index) {
        const QStringView line = lines.shownLine(index);
        if (outputLineLevel(lines.line(index)) != OutputLineLevel::error)
            continue;
        // Cuts off as many characters as "[ERROR]" has, then the surrounding spaces.
        const QString message = line.mid(errorTag.size()).trimmed().toString();
        for (const OutputPlace& place : output_place::findAll(line)) {
            QStringList& messages = byFile[keyOf(root.absoluteFilePath(place.path))][place.line - 1];
            // A complaint that appears twice for one line is stored once.
            if (!messages.contains(message))
                messages << message;
        }
    }
    return byFile;
}

} // namespace error_places

#include "output_place.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace output_place {

QList<OutputPlace> findAll(QStringView line)
{
    // A path ending in a Java or Tiger file name, then the line: bracketed with its column, or
    // plain with an optional `.column` and range end. An absolute path may hold spaces (a project
    // in "My Projects"); a relative one is the word before the colon.
    static const QRegularExpression place(QStringLiteral(
        R"(((?:(?<![^\s\[(])/[^:\[\]\n]*?|[^\s:\[\]()]+)\.(?:java|tig)))"
        R"(:(?:\[(\d+),(\d+)\]|(\d+)(?:\.(\d+)(?:-\d+(?:\.\d+)?)?)?(?=[,:)\]\s]|$)))"));
    QList<OutputPlace> places;
    for (QRegularExpressionMatchIterator matches = place.globalMatch(line); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        const bool bracketed = match.capturedStart(2) >= 0;
        OutputPlace found;
        found.path = match.captured(1);
        found.line = match.capturedView(bracketed ? 2 : 4).toInt();
        const QStringView column = match.capturedView(bracketed ? 3 : 5);
        found.column = column.isEmpty() ? 1 : column.toInt();
        found.start = match.capturedStart(0);
        found.length = match.capturedLength(0);
        if (found.line > 0 && found.column > 0)
            places << found;
    }
    return places;
}

std::optional<OutputPlace> findAt(QStringView line, qsizetype column)
{
    for (const OutputPlace& place : findAll(line)) {
        if (column >= place.start && column < place.start + place.length)
            return place;
    }
    return std::nullopt;
}

PlaceTarget resolve(const OutputPlace& place, const QString& projectRoot)
{
    const QString root = QDir::cleanPath(QFileInfo(projectRoot).absoluteFilePath());
    const QString path = QDir::cleanPath(QDir(root).absoluteFilePath(place.path));
    if (!path.startsWith(root + u'/'))
        return {{}, QStringLiteral("Cannot open %1: it is outside the project.").arg(QDir::toNativeSeparators(path))};
    if (!QFileInfo(path).isFile())
        return {{}, QStringLiteral("Cannot open %1: no such file.").arg(QDir::toNativeSeparators(path))};
    return {path, {}};
}

} // namespace output_place

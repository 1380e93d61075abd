/*
 * Helpers for the recent-projects list: the name shown for each path, and a filter on the paths
 * that ignores letter case.
 */
#include "recent_projects_filter.h"

namespace recent_projects_filter {

QString getProjectName(const QString& path)
{
    // A path with no "/" is returned whole.
    return path.section(QLatin1Char('/'), -1);
}

QStringList filterProjects(const QStringList& paths, const QString& query)
{
    QStringList shown;
    for (const QString& path : paths) {
        // An empty query is contained in every path, so it keeps them all.
        if (path.contains(query, Qt::CaseInsensitive))
            shown.append(path);
    }
    return shown;
}

} // namespace recent_projects_filter

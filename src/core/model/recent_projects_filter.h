#pragma once

#include <QString>
#include <QStringList>

namespace recent_projects_filter {

// The name a recent path is listed under: its last "/"-separated piece ("" for a path ending in "/").
QString getProjectName(const QString& path);

// The paths that contain the query anywhere, ignoring letter case, in their given order.
QStringList filterProjects(const QStringList& paths, const QString& query);

} // namespace recent_projects_filter

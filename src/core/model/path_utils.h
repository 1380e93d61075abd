#pragma once

#include <QString>

namespace path_utils {

// The display form of a path: the home folder written as "~" when the path lies inside it.
QString getAbsolutePath(const QString& path);

} // namespace path_utils

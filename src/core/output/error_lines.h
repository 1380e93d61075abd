#pragma once

#include <QString>

namespace error_lines {

// printed, then every line of failure as a line starting with "[ERROR] ", which the output pane
// shows in red. printed keeps its own line ends; a missing final one is added before the errors.
QString appendTo(const QString& printed, const QString& failure);

} // namespace error_lines

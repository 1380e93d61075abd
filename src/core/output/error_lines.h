#pragma once

#include <QString>

namespace error_lines {

// printed, then every line of failure as a line starting with "[ERROR] ", which the output pane
// shows in red. printed keeps its own line ends; a missing final one is added before the errors.
QString appendTo(const QString& printed, const QString& failure);

// Every non-empty line that starts with no level tag of its own ("[INFO]", "[WARNING]", …)
// gets "[ERROR] " in front: for output that is known to describe a failure, so that the places
// it names (main.tig:4.9-12: …) are marked as errors too.
QString tagUntagged(const QString& text);

} // namespace error_lines

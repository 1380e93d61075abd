#pragma once

#include <QString>

namespace colour_codes {

// Removes terminal colour and cursor-column codes (ESC [ digits/semicolons, then m or G), which
// tools print when they think a terminal is listening. Other escape sequences stay.
QString strip(const QString& text);

} // namespace colour_codes

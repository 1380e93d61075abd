#pragma once

#include <QStringView>

// The log level a tool printed at the very start of an output line. Lines that only look similar
// (a leading space, lower case, "[WARN]", a trailing carriage return) are plain.
enum class OutputLineLevel { plain, info, error, debug, warning };

OutputLineLevel outputLineLevel(QStringView line);

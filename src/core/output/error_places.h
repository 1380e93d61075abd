#pragma once

#include "output_lines.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

// The source lines the tools complained about, read from the "[ERROR]" lines of the output:
// compilers name a place as `file:line` followed by a column (`Main.java:[5,9]`, `main.tig:4.5:`,
// `main.tig:4:`), or a range (`main.tig:4.5-9:`, `main.tig:4.5-6.2:`), which marks its first line;
// the Tiger runtime names the expression that failed (`main.tig:4.9: runtime error: …`). Keys are
// absolute, clean file paths, a relative one taken from the project root; values map 0-based line
// numbers to the complaints about that line, as printed without their level tag.
namespace error_places {

using LineMessages = QMap<int, QStringList>;
using ByFile = QHash<QString, LineMessages>;

ByFile fromOutput(const OutputLines& lines, const QString& projectRoot);

// The key under which a file's lines are found.
QString keyOf(const QString& path);

} // namespace error_places

#pragma once

#include "output_lines.h"

#include <QHash>
#include <QSet>
#include <QString>

// The source lines the tools complained about, read from the "[ERROR]" lines of the output:
// compilers name a place as `file:line` followed by a column (`Main.java:[5,9]`, `main.tig:4.5:`,
// `main.tig:4:`), or a range (`main.tig:4.5-9:`, `main.tig:4.5-6.2:`), which marks its first line. Keys are absolute, clean file paths, a relative one taken from the project root;
// values are 0-based line numbers.
namespace error_places {

using ByFile = QHash<QString, QSet<int>>;

ByFile fromOutput(const OutputLines& lines, const QString& projectRoot);

// The key under which a file's lines are found.
QString keyOf(const QString& path);

} // namespace error_places

#pragma once

#include <QString>

// Plausible source texts of a given size for the highlighting benchmarks: the same mix of
// declarations, comments, strings and numbers each run, so figures compare across runs.
namespace source_generator {

QString java(qsizetype minimumLength);
QString tiger(qsizetype minimumLength);

} // namespace source_generator

#pragma once

#include "features/run_result.h"

#include <QString>

namespace run_report {

// Empties the output file as a run starts; a failed write fails the run before any tool starts.
RunResult begin(const QString& rootPath);

// Ends a failed run: the output file gets what the run printed followed by the failure as
// [ERROR] lines. If even that write fails, its reason joins the result's error.
RunResult fail(const QString& rootPath, const QString& printed, const QString& failure);

// Writes the run's output; a failed write fails the run.
RunResult finish(const QString& rootPath, const QString& output);

} // namespace run_report

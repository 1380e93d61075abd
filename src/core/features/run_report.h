#pragma once

#include "features/run_result.h"

#include <QString>

// The one way runs write the output file. Whatever a run writes is cleaned of terminal colour
// codes first: tools print them on standard output and standard error alike, and the pane would
// show them as stray characters.
namespace run_report {

// Empties the output file as a run starts; a failed write fails the run before any tool starts.
RunResult begin(const QString& rootPath);

// Ends a failed run: the output file gets what the run printed followed by the failure as
// [ERROR] lines. If even that write fails, its reason joins the result's error. exitCode is that
// of the tool whose failure this is, if any.
RunResult fail(const QString& rootPath, const QString& printed, const QString& failure,
               std::optional<int> exitCode = std::nullopt);

// Ends a run the user stopped: what it printed, then a warning that it was stopped. A stop the
// user asked for is no error, so no [ERROR] line is written; the result is still not a success.
RunResult stopped(const QString& rootPath, const QString& printed);

// Writes the run's output; a failed write fails the run.
RunResult finish(const QString& rootPath, const QString& output);

} // namespace run_report

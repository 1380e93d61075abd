#pragma once

#include "features/run_progress.h"
#include "features/run_result.h"

#include <QString>

#include <chrono>

// The words of the run status beside the Run button.
namespace run_status_text {

// What runs and for how long, in whole seconds: "mvn clean install · 12 s". Before the first
// stage is known, "starting".
QString running(const std::optional<RunStage>& stage, std::chrono::milliseconds elapsed);

// How the last run ended and how long it took, to a tenth of a second: "Finished in 14.2 s",
// "Failed (exit 1) in 3.1 s", "Stopped after 2.0 s". Minutes are counted from a minute on.
QString ended(const RunResult& result, std::chrono::milliseconds elapsed);

} // namespace run_status_text

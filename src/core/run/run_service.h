#pragma once

#include "features/run_progress.h"
#include "features/run_result.h"
#include "model/node_type.h"
#include "process/cancel_token.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>

// Everything one run needs, gathered by whoever starts it (the Run button or the command line).
struct RunRequest {
    QString rootPath;
    ProjectType kind = ProjectType::nan;
    // Compile Tiger on the remote service instead of the local compiler.
    bool remote = false;
    // The Tiger source to compile and run; a Java project runs its main class and ignores it.
    QString selectedPath;
    std::shared_ptr<CancelToken> cancel;
    // Hears of each stage of the run as it begins; optional.
    std::shared_ptr<RunProgress> progress;
};

namespace run_service {

// Runs the project as Run does: Maven exec for a Java project, the local or remote compile and
// run of the selected file for a Tiger project. The feature writes the output file; the result
// says how the run ended. Never throws.
QCoro::Task<RunResult> run(RunRequest request);

} // namespace run_service

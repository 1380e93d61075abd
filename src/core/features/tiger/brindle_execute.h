#pragma once

#include "features/feature.h"

// What the Run button does for a Tiger project with the local compiler: compile the source file
// (the first of additionalArguments), build it, run it and show what it printed.
class BrindleExecute : public Feature {
public:
    BrindleExecute();

    QCoro::Task<RunResult> execute(QString rootPath, QStringList additionalArguments = {},
                                   std::shared_ptr<CancelToken> cancel = {},
                                   std::shared_ptr<RunProgress> progress = {}) const override;
};

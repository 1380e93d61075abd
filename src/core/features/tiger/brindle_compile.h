#pragma once

#include "features/feature.h"

// Builds <root>/exec from the given Tiger source files and leaves a.ll beside it.
class BrindleCompile : public Feature {
public:
    BrindleCompile();

    QCoro::Task<RunResult> execute(QString rootPath, QStringList additionalArguments = {},
                                   std::shared_ptr<CancelToken> cancel = {},
                                   std::shared_ptr<RunProgress> progress = {}) const override;
};

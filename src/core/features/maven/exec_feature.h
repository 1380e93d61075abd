#pragma once

#include "features/feature.h"

// What the Run button does for a Java project: build and install it, then run its main class
// quietly and show what it printed. additionalArguments is ignored.
class ExecFeature : public Feature {
public:
    ExecFeature();

    QCoro::Task<RunResult> execute(QString rootPath, QStringList additionalArguments = {},
                                   std::shared_ptr<CancelToken> cancel = {},
                                   std::shared_ptr<RunProgress> progress = {}) const override;

    // The second Maven command line: the options are glued to the goals as typed (the default
    // starts with a space) and split at single spaces, empty pieces kept.
    static QStringList runArguments(const QString& javaCompilationOptions);
};

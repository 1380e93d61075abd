#pragma once

#include "process/cancel_token.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <memory>

struct ProcessRequest {
    QString program;          // a path, or a name looked up on PATH; never run through a shell
    QStringList arguments;    // passed one by one, unchanged
    QString workingDirectory; // empty: this program's own current folder
};

struct ProcessResult {
    enum class Status { finished, failedToStart, crashed, cancelled };

    Status status = Status::finished;
    int exitCode = 0;
    QString standardOutput; // decoded with the system's text encoding
    QString standardError;
    QString startError;     // why the program could not be started

    bool succeeded() const { return status == Status::finished && exitCode == 0; }
};

namespace process_runner {

// Runs one program to its end. The program gets its own process group, so cancelling kills it
// together with every process it started (a Maven build's JVM, for instance).
QCoro::Task<ProcessResult> run(ProcessRequest request, std::shared_ptr<CancelToken> cancel = {});

// A user-readable account of a run that did not succeed: what failed and how, then whatever the
// program printed on standard error. Empty for a successful run.
QString describeFailure(const ProcessRequest& request, const ProcessResult& result);

} // namespace process_runner

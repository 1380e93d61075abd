#pragma once

#include "process/cancel_token.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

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
    // The exit code of a program that ended by itself with a failure.
    std::optional<int> failedExitCode() const
    {
        return status == Status::finished && exitCode != 0 ? std::optional<int>(exitCode) : std::nullopt;
    }
};

// Where a tool's printing goes while it runs, besides the result. Each call gets one or more whole
// lines with their line ends, decoded as the result is: a line is held back until its end arrives,
// so a partial line is never split and the two channels never mix within a line. What is left
// without a line end when the tool ends comes last. An empty sink ignores its channel.
struct ProcessEcho {
    using LineSink = std::function<void(const QString& lines)>;
    LineSink standardOutput;
    LineSink standardError;
};

namespace process_runner {

// Runs one program to its end. The program gets its own process group, so cancelling kills it
// together with every process it started (a Maven build's JVM, for instance).
QCoro::Task<ProcessResult> run(ProcessRequest request, std::shared_ptr<CancelToken> cancel = {},
                               ProcessEcho echo = {});

// A user-readable account of a run that did not succeed: what failed and how, then whatever the
// program printed on standard error. Empty for a successful run.
QString describeFailure(const ProcessRequest& request, const ProcessResult& result);

} // namespace process_runner

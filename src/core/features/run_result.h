#pragma once

#include <QString>

#include <optional>

// How a feature run ended. A failed run has already written its [ERROR] lines into the output
// file where it has one; error repeats the reason for callers without an output pane.
struct RunResult {
    bool succeeded = true;
    QString error;
    // Why the output file could not be written, empty when it was: the one failure the output
    // pane cannot show, so whoever started the run tells the user some other way.
    QString outputProblem;
    // The exit code of the tool whose own failure failed the run; none when the run failed some
    // other way (a tool that could not start, a file that could not be written, a stop).
    std::optional<int> exitCode;
    // The user stopped the run; it is not a success either.
    bool stopped = false;

    static RunResult success() { return {}; }
    static RunResult failure(QString reason, std::optional<int> exitCode = std::nullopt)
    {
        RunResult result;
        result.succeeded = false;
        result.error = std::move(reason);
        result.exitCode = exitCode;
        return result;
    }
};

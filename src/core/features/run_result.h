#pragma once

#include <QString>

// How a feature run ended. A failed run has already written its [ERROR] lines into the output
// file where it has one; error repeats the reason for callers without an output pane.
struct RunResult {
    bool succeeded = true;
    QString error;
    // Why the output file could not be written, empty when it was: the one failure the output
    // pane cannot show, so whoever started the run tells the user some other way.
    QString outputProblem;

    static RunResult success() { return {}; }
    static RunResult failure(QString reason) { return {false, std::move(reason), {}}; }
};

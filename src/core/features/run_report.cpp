/*
 * Writes every run's output file through write, which strips colour codes and turns a thrown
 * QuillonError into a message. The four entry points differ only in the text they write and how
 * they mark the result. A write failure is appended to the error and also kept in outputProblem,
 * so callers can tell it apart from the run's own failure.
 */
#include "features/run_report.h"

#include "error.h"
#include "output/colour_codes.h"
#include "output/error_lines.h"
#include "output/file_utils.h"

namespace run_report {

namespace {

const QString stoppedReason = QStringLiteral("Run stopped.");

// Empty on success, else why the output file could not be written.
QString write(const QString& rootPath, const QString& text)
{
    try {
        file_utils::writeOutput(colour_codes::strip(text), rootPath);
    } catch (const QuillonError& error) {
        return error.message();
    }
    return {};
}

RunResult failWith(const QString& reason, const QString& writeFailure, std::optional<int> exitCode = std::nullopt)
{
    // Reason "Build failed" with write failure "Cannot write x" gives the error "Build
    // failed\nCannot write x". With an empty write failure, the reason stands alone.
    RunResult result = RunResult::failure(writeFailure.isEmpty() ? reason : reason + u'\n' + writeFailure, exitCode);
    result.outputProblem = writeFailure;
    return result;
}

} // namespace

RunResult begin(const QString& rootPath)
{
    // Writing empty output empties the file. A failed write gives a result whose error and
    // outputProblem are both the write's reason.
    return finish(rootPath, QString());
}

RunResult fail(const QString& rootPath, const QString& printed, const QString& failure, std::optional<int> exitCode)
{
    return failWith(failure, write(rootPath, error_lines::appendTo(printed, failure)), exitCode);
}

RunResult stopped(const QString& rootPath, const QString& printed)
{
    QString text = printed;
    // Makes the warning start on its own line: printed "42" becomes "42\n[WARNING] Run
    // stopped.\n".
    if (!text.isEmpty() && !text.endsWith(u'\n'))
        text += u'\n';
    RunResult result = failWith(stoppedReason, write(rootPath, text + QStringLiteral("[WARNING] ") + stoppedReason + u'\n'));
    result.stopped = true;
    return result;
}

RunResult finish(const QString& rootPath, const QString& output)
{
    const QString failure = write(rootPath, output);
    if (failure.isEmpty())
        return RunResult::success();
    RunResult result = RunResult::failure(failure);
    result.outputProblem = failure;
    return result;
}

} // namespace run_report

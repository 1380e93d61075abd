#include "features/run_report.h"

#include "error.h"
#include "output/error_lines.h"
#include "output/file_utils.h"

namespace run_report {

RunResult begin(const QString& rootPath)
{
    return finish(rootPath, QString());
}

RunResult fail(const QString& rootPath, const QString& printed, const QString& failure)
{
    try {
        file_utils::writeOutput(error_lines::appendTo(printed, failure), rootPath);
    } catch (const QuillonError& error) {
        return RunResult::failure(failure + u'\n' + error.message());
    }
    return RunResult::failure(failure);
}

RunResult finish(const QString& rootPath, const QString& output)
{
    try {
        file_utils::writeOutput(output, rootPath);
    } catch (const QuillonError& error) {
        return RunResult::failure(error.message());
    }
    return RunResult::success();
}

} // namespace run_report

/*
 * Implements "quillon-cli run DIR [FILE]". It loads the project from an existing folder and runs
 * it through run_service with the stored remote-or-local choice. It blocks until the run ends,
 * prints the project's output file, and exits with 1 when the run or the load fails.
 */
#include "cli_command.h"
#include "cli_output.h"
#include "error.h"
#include "model/project_service.h"
#include "output/file_utils.h"
#include "prefs/shared_prefs_handler.h"
#include "run/run_service.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QFileInfo>

namespace {

int runRun(const QStringList& arguments)
{
    // One or two arguments: the folder, plus an optional Tiger source file.
    if (arguments.isEmpty() || arguments.size() > 2) {
        cli_output::printError(QStringLiteral("usage: quillon-cli run DIR [FILE]"));
        return exitUsage;
    }
    const QString root = cli_output::existingFolder(arguments.first());
    if (root.isEmpty())
        return exitFailure;
    // A relative FILE is resolved against the current directory; without FILE an empty string is
    // passed.
    const QString sourceFile = arguments.size() == 2 ? QFileInfo(arguments[1]).absoluteFilePath() : QString();
    try {
        const auto project = ProjectService().load(root);
        const QString projectRoot = project->getRootNode().getPath();
        // QCoro::waitFor blocks until the coroutine finishes.
        const RunResult result = QCoro::waitFor(run_service::run(
            {projectRoot, project->kind(), shared_prefs_handler::getIsRemoteSelected(), sourceFile, {}, {}}));
        QFile output(file_utils::outputFilePath(projectRoot));
        // The output file is printed even when the run failed, before the error message; a file
        // that cannot be opened prints nothing.
        if (output.open(QIODevice::ReadOnly))
            cli_output::print(QString::fromUtf8(output.readAll()));
        if (!result.succeeded) {
            cli_output::printError(QStringLiteral("the run failed: %1").arg(result.error));
            return exitFailure;
        }
        return 0;
    } catch (const QuillonError& error) {
        cli_output::printError(error.message());
        return exitFailure;
    }
}

} // namespace

const CliCommand runCommand{"run", "DIR [FILE]",
                            "run the project as the Run button does (FILE: the Tiger source) and print its output",
                            runRun};

/*
 * Runs one Maven goal as an mvn process against the project's pom.xml and maps how the process
 * ended onto a RunResult.
 */
#include "features/maven/maven_compiler.h"

#include "process/process_runner.h"

namespace maven_compiler {

QCoro::Task<RunResult> compile(QString rootPath, QString goal, QStringList additionalArguments,
                               std::shared_ptr<CancelToken> cancel)
{
    const QString pomPath = rootPath + QStringLiteral("/pom.xml");
    // Goal "package", root "/p" and extras ["-q"] give the argument list "package -f /p/pom.xml
    // -q". The extras always come after the pom path.
    const ProcessRequest request{QStringLiteral("mvn"), QStringList{goal, QStringLiteral("-f"), pomPath} + additionalArguments, {}};
    const ProcessResult result = co_await process_runner::run(request, std::move(cancel));
    // The result keeps the tool's exit code from failedExitCode beside the runner's description.
    if (!result.succeeded())
        co_return RunResult::failure(process_runner::describeFailure(request, result), result.failedExitCode());
    co_return RunResult::success();
}

} // namespace maven_compiler

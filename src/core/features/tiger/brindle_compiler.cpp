#include "features/tiger/brindle_compiler.h"

#include "model/project.h"
#include "prefs/shared_prefs_handler.h"
#include "process/process_runner.h"

#include <QFile>

namespace brindle_compiler {

namespace {

QString writeIr(const QString& path, const QString& ir)
{
    QFile file(path);
    const QByteArray bytes = ir.toUtf8();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush())
        return QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
    return {};
}

} // namespace

QString irPath(const QString& rootPath)
{
    return rootPath + QStringLiteral("/a.ll");
}

QString executablePath(const QString& rootPath)
{
    return rootPath + QStringLiteral("/exec");
}

QStringList compilerArguments(const QString& tigerCompilationOptions, const QStringList& sourceFiles)
{
    return tigerCompilationOptions.split(u' ') + sourceFiles;
}

QCoro::Task<RunResult> compile(std::shared_ptr<const Project> project, QStringList sourceFiles,
                               std::shared_ptr<CancelToken> cancel)
{
    const QString root = project->getRootNode().getPath();
    const QStringList arguments = compilerArguments(shared_prefs_handler::getTigerCompilationOptions(), sourceFiles);
    const QString compilerPath = shared_prefs_handler::getTigerPath();
    if (compilerPath.isEmpty())
        co_return RunResult::failure(QStringLiteral("No Tiger compiler is set: choose its path in the settings."));

    const ProcessRequest compiler{compilerPath, arguments, {}};
    const ProcessResult compiled = co_await process_runner::run(compiler, cancel);
    if (!compiled.succeeded())
        co_return RunResult::failure(process_runner::describeFailure(compiler, compiled));
    if (const QString failure = writeIr(irPath(root), compiled.standardOutput); !failure.isEmpty())
        co_return RunResult::failure(failure);

    const ProcessRequest clang{QStringLiteral("clang"),
                               {QStringLiteral("-m32"), irPath(root), QStringLiteral("-o"), executablePath(root)},
                               {}};
    const ProcessResult built = co_await process_runner::run(clang, cancel);
    if (!built.succeeded())
        co_return RunResult::failure(process_runner::describeFailure(clang, built));
    co_return RunResult::success();
}

} // namespace brindle_compiler

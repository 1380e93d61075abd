#include "features/tiger/brindle_compiler.h"

#include "features/tiger/build_files.h"
#include "prefs/shared_prefs_handler.h"
#include "process/process_runner.h"

#include <QCoreApplication>

namespace brindle_compiler {

QString irPath(const QString& rootPath)
{
    return rootPath + QStringLiteral("/a.ll");
}

QString executablePath(const QString& rootPath)
{
    return rootPath + QStringLiteral("/exec");
}

QString bundledCompilerPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/quillon-tigerc");
}

QStringList compilerArguments(const QString& tigerCompilationOptions, const QStringList& sourceFiles)
{
    return tigerCompilationOptions.split(u' ') + sourceFiles;
}

QCoro::Task<RunResult> compile(QString root, QStringList sourceFiles,
                               std::shared_ptr<CancelToken> cancel)
{
    const QStringList arguments = compilerArguments(shared_prefs_handler::getTigerCompilationOptions(), sourceFiles);
    const QString chosenPath = shared_prefs_handler::getTigerPath();
    const QString compilerPath = chosenPath.isEmpty() ? bundledCompilerPath() : chosenPath;

    const ProcessRequest compiler{compilerPath, arguments, {}};
    const ProcessResult compiled = co_await process_runner::run(compiler, cancel);
    if (!compiled.succeeded())
        co_return RunResult::failure(process_runner::describeFailure(compiler, compiled));
    if (const QString failure = build_files::writeNew(irPath(root), compiled.standardOutput.toUtf8()); !failure.isEmpty())
        co_return RunResult::failure(failure);
    // clang may write its output through whatever stands at that name: a link must not be followed.
    if (const QString failure = build_files::remove(executablePath(root)); !failure.isEmpty())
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

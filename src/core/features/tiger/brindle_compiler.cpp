/*
 * Builds a Tiger program in two external steps. The configured or bundled Tiger compiler prints IR
 * on standard output, which is saved as <root>/a.ll, and clang then links that file into
 * <root>/exec. Both steps share the same cancel token and echo, and each reports its progress
 * stage before it starts. The first failure, whether a process or a file write, ends the task;
 * only tool failures carry an exit code.
 */
#include "features/tiger/brindle_compiler.h"

#include "features/tiger/build_files.h"
#include "output/live_output.h"
#include "prefs/shared_prefs_handler.h"
#include "process/process_runner.h"

#include <QCoreApplication>
#include <QFileInfo>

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
    // Options "-O2 -g" with sources ["a.tig"] give ["-O2", "-g", "a.tig"].
    return tigerCompilationOptions.split(u' ') + sourceFiles;
}

QCoro::Task<RunResult> compile(QString root, QStringList sourceFiles, std::shared_ptr<CancelToken> cancel,
                               std::shared_ptr<RunProgress> progress, LiveOutput* live)
{
    // The compiler's standard output is the IR, which is nothing to read in the output pane.
    const ProcessEcho echo = live ? live->errorsOnly() : ProcessEcho{};
    const QStringList arguments = compilerArguments(shared_prefs_handler::getTigerCompilationOptions(), sourceFiles);
    const QString chosenPath = shared_prefs_handler::getTigerPath();
    // An empty Tiger path setting means no compiler was chosen, so the one beside the application
    // is used.
    const QString compilerPath = chosenPath.isEmpty() ? bundledCompilerPath() : chosenPath;

    const ProcessRequest compiler{compilerPath, arguments, {}};
    // Only the first source file names the compiling stage; with no sources, the stage's subject
    // is empty.
    const QString sourceName = sourceFiles.isEmpty() ? QString() : QFileInfo(sourceFiles.first()).fileName();
    RunProgress::report(progress, {RunStage::Kind::compiling, sourceName});
    const ProcessResult compiled = co_await process_runner::run(compiler, cancel, echo);
    if (!compiled.succeeded())
        co_return RunResult::failure(process_runner::describeFailure(compiler, compiled), compiled.failedExitCode());
    // The whole standard output becomes a.ll. It is written as a new file, so a link named a.ll is
    // replaced rather than followed.
    if (const QString failure = build_files::writeNew(irPath(root), compiled.standardOutput.toUtf8()); !failure.isEmpty())
        co_return RunResult::failure(failure);
    // clang may write its output through whatever stands at that name: a link must not be followed.
    if (const QString failure = build_files::remove(executablePath(root)); !failure.isEmpty())
        co_return RunResult::failure(failure);

    const ProcessRequest clang{QStringLiteral("clang"),
                               {QStringLiteral("-m32"), irPath(root), QStringLiteral("-o"), executablePath(root)},
                               {}};
    // The linking stage's subject is the bare file name "exec", not its full path.
    RunProgress::report(progress, {RunStage::Kind::linking, QFileInfo(executablePath(root)).fileName()});
    const ProcessResult built = co_await process_runner::run(clang, cancel, echo);
    if (!built.succeeded())
        co_return RunResult::failure(process_runner::describeFailure(clang, built), built.failedExitCode());
    co_return RunResult::success();
}

} // namespace brindle_compiler

/*
 * Runs a Tiger program locally from start to end. It clears the output file, removes stale build
 * files, then compiles and links through brindle_compiler with live output. It then runs the
 * executable and writes the final report. a.ll is removed after a failed build and after any run,
 * and every exit goes through run_report so the output file and the result agree. A stop is
 * recognised from the cancel token or the process's cancelled status, and it ends with
 * run_report::stopped rather than an error.
 */
#include "features/tiger/brindle_execute.h"

#include "features/run_report.h"
#include "features/tiger/brindle_compiler.h"
#include "features/tiger/build_files.h"
#include "output/live_output.h"
#include "process/process_runner.h"

#include <QFileInfo>

BrindleExecute::BrindleExecute() : Feature(TigerFeature::exec) {}

QCoro::Task<RunResult> BrindleExecute::execute(QString root, QStringList additionalArguments,
                                               std::shared_ptr<CancelToken> cancel,
                                               std::shared_ptr<RunProgress> progress) const
{
    // A failed clear is returned as it is, before any file is removed or any tool started.
    if (RunResult cleared = run_report::begin(root); !cleared.succeeded)
        co_return cleared;
    if (additionalArguments.isEmpty())
        co_return run_report::fail(root, QString(), QStringLiteral("No Tiger source file was given to run."));

    // A stale exec would show the output of an earlier build when this one fails.
    for (const QString& stale : {brindle_compiler::irPath(root), brindle_compiler::executablePath(root)}) {
        if (const QString failure = build_files::remove(stale); !failure.isEmpty())
            co_return run_report::fail(root, QString(), failure);
    }

    // The compiler's complaints and the program's printing show as they come; the final write
    // keeps what the program printed and the failure, as [ERROR] lines.
    LiveOutput live(root);
    const RunResult compiled = co_await brindle_compiler::compile(root, additionalArguments, cancel, progress, &live);
    if (!compiled.succeeded) {
        // A failure to remove a.ll is ignored here; the build failure is the one reported.
        build_files::remove(brindle_compiler::irPath(root));
        // A cancelled build also fails its process, so only the token decides whether this is a
        // stop or an error.
        if (cancel && cancel->isCancelled())
            co_return run_report::stopped(root, QString());
        co_return run_report::fail(root, QString(), compiled.error, compiled.exitCode);
    }

    const ProcessRequest program{brindle_compiler::executablePath(root), {}, {}};
    RunProgress::report(progress, {RunStage::Kind::running, QFileInfo(program.program).fileName()});
    const ProcessResult ran = co_await process_runner::run(program, cancel, live.bothChannels());
    // a.ll is removed before the status is checked, so it goes even when the program was stopped
    // or failed.
    const QString irLeft = build_files::remove(brindle_compiler::irPath(root));
    if (ran.status == ProcessResult::Status::cancelled)
        co_return run_report::stopped(root, ran.standardOutput);
    // A program failure and a leftover a.ll can both be reported, one per line. The exit code
    // always comes from the program's result.
    QStringList failures;
    if (!ran.succeeded())
        failures << process_runner::describeFailure(program, ran);
    if (!irLeft.isEmpty())
        failures << irLeft;
    if (!failures.isEmpty())
        co_return run_report::fail(root, ran.standardOutput, failures.join(u'\n'), ran.failedExitCode());
    co_return run_report::finish(root, ran.standardOutput);
}

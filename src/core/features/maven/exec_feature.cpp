/*
 * Runs a Java project through two Maven commands in order: clean install, then compile exec:java
 * with the user's options. Both commands write into one LiveOutput and are reported as stages. If
 * run_report::begin does not succeed, its result is returned as it is. Otherwise the run ends in
 * stopped, fail or finish, and only the second command's standard output becomes the result text.
 */
#include "features/maven/exec_feature.h"

#include "features/run_report.h"
#include "output/live_output.h"
#include "prefs/shared_prefs_handler.h"
#include "process/process_runner.h"

namespace {

RunStage commandStage(const ProcessRequest& request)
{
    // The stage text is the whole command line as one string, such as "mvn clean install".
    return {RunStage::Kind::command, (QStringList{request.program} + request.arguments).join(u' ')};
}

} // namespace

ExecFeature::ExecFeature() : Feature(MavenFeature::exec) {}

QStringList ExecFeature::runArguments(const QString& javaCompilationOptions)
{
    // With options " -Dx=1" the line is "compile exec:java -Dx=1 -q", which splits into four
    // arguments; empty options give three.
    return (QStringLiteral("compile exec:java") + javaCompilationOptions + QStringLiteral(" -q")).split(u' ');
}

QCoro::Task<RunResult> ExecFeature::execute(QString root, QStringList, std::shared_ptr<CancelToken> cancel,
                                            std::shared_ptr<RunProgress> progress) const
{
    if (RunResult cleared = run_report::begin(root); !cleared.succeeded)
        co_return cleared;
    // The build's progress shows while it runs; the final write keeps only what the program printed.
    LiveOutput live(root);

    const ProcessRequest install{QStringLiteral("mvn"), {QStringLiteral("clean"), QStringLiteral("install")}, root};
    RunProgress::report(progress, commandStage(install));
    const ProcessResult installed = co_await process_runner::run(install, cancel, live.bothChannels());
    // A failed build does not stop the run (the second command reports its own errors), but a
    // Maven that cannot be started or a stop request does.
    if (installed.status == ProcessResult::Status::cancelled)
        co_return run_report::stopped(root, QString());
    if (installed.status == ProcessResult::Status::failedToStart)
        co_return run_report::fail(root, QString(), process_runner::describeFailure(install, installed));

    const ProcessRequest run{QStringLiteral("mvn"), runArguments(shared_prefs_handler::getJavaCompilationOptions()), root};
    RunProgress::report(progress, commandStage(run));
    const ProcessResult ran = co_await process_runner::run(run, cancel, live.bothChannels());
    if (ran.status == ProcessResult::Status::cancelled)
        co_return run_report::stopped(root, ran.standardOutput);

    QStringList failures;
    if (!installed.succeeded())
        failures << process_runner::describeFailure(install, installed);
    if (!ran.succeeded())
        failures << process_runner::describeFailure(run, ran);
    // The install's failedExitCode is used when it is nonzero, else the run's.
    if (!failures.isEmpty())
        co_return run_report::fail(root, ran.standardOutput, failures.join(u'\n'),
                                   installed.failedExitCode() ? installed.failedExitCode() : ran.failedExitCode());
    co_return run_report::finish(root, ran.standardOutput);
}

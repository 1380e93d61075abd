/*
 * Turns a run's current stage and elapsed time into the status line shown while it runs, and its
 * result into the line shown after it ends. running counts whole seconds, while ended uses spoken
 * for rounded tenths or minutes.
 */
#include "run/run_status_text.h"

namespace run_status_text {

namespace {

QString describe(const RunStage& stage)
{
    switch (stage.kind) {
    case RunStage::Kind::command:
        return stage.subject;
    case RunStage::Kind::compiling:
        return QStringLiteral("compiling %1").arg(stage.subject);
    case RunStage::Kind::linking:
        return QStringLiteral("linking %1").arg(stage.subject);
    case RunStage::Kind::running:
        return QStringLiteral("running %1").arg(stage.subject);
    case RunStage::Kind::waitingForService:
        return QStringLiteral("waiting for the compile service");
    }
    return {};
}

// Tenths are worth reading in a short run; past a minute they are noise.
QString spoken(std::chrono::milliseconds elapsed)
{
    // Rounds to the nearest tenth: 1,249 ms gives 12 tenths, shown as "1.2 s"; 59,960 ms gives 600
    // and falls through to the minute form, "1 min 0 s".
    const qint64 tenths = (elapsed.count() + 50) / 100;
    if (tenths < 600)
        return QStringLiteral("%1.%2 s").arg(tenths / 10).arg(tenths % 10);
    const qint64 seconds = (elapsed.count() + 500) / 1000;
    return QStringLiteral("%1 min %2 s").arg(seconds / 60).arg(seconds % 60);
}

} // namespace

QString running(const std::optional<RunStage>& stage, std::chrono::milliseconds elapsed)
{
    const QString what = stage ? describe(*stage) : QStringLiteral("starting");
    // Truncates to whole seconds, so 1,999 ms still reads 1 s.
    return QStringLiteral("%1 · %2 s").arg(what).arg(std::chrono::duration_cast<std::chrono::seconds>(elapsed).count());
}

QString ended(const RunResult& result, std::chrono::milliseconds elapsed)
{
    if (result.succeeded)
        return QStringLiteral("Finished in %1").arg(spoken(elapsed));
    // A stop is reported before any exit code the result may carry. Without either, the plain
    // failure form is used.
    if (result.stopped)
        return QStringLiteral("Stopped after %1").arg(spoken(elapsed));
    if (result.exitCode)
        return QStringLiteral("Failed (exit %1) in %2").arg(*result.exitCode).arg(spoken(elapsed));
    return QStringLiteral("Failed in %1").arg(spoken(elapsed));
}

} // namespace run_status_text

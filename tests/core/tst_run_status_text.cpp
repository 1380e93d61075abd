/*
 * Checks the two status texts shown for a run. While running, the stage's label is joined with
 * whole elapsed seconds. At the end, the outcome is named with the time in tenths of a second, or
 * in minutes and seconds once the rounded time reaches a minute. Both tests are data-driven, with
 * elapsed time given in milliseconds.
 */
#include "run/run_status_text.h"

#include <QTest>

using namespace std::chrono_literals;

// Registered so these types can be data columns.
Q_DECLARE_METATYPE(std::optional<RunStage>)
Q_DECLARE_METATYPE(RunResult)

namespace {

// A failure marked as stopped, which the "stopped" row needs.
RunResult stoppedRun()
{
    RunResult result = RunResult::failure("Run stopped.");
    result.stopped = true;
    return result;
}

} // namespace

class RunStatusTextTest : public QObject {
    Q_OBJECT

private slots:
    void whileRunning_data()
    {
        QTest::addColumn<std::optional<RunStage>>("stage");
        QTest::addColumn<qint64>("elapsed");
        QTest::addColumn<QString>("text");
        using Kind = RunStage::Kind;
        QTest::newRow("before the first stage") << std::optional<RunStage>() << qint64(0) << "starting · 0 s";
        // 12,999 ms shows as 12 s, because seconds are cut while running.
        QTest::newRow("command, seconds cut not rounded")
            << std::optional<RunStage>({Kind::command, "mvn clean install"}) << qint64(12'999)
            << "mvn clean install · 12 s";
        QTest::newRow("compiling") << std::optional<RunStage>({Kind::compiling, "main.tig"}) << qint64(1'000)
                                   << "compiling main.tig · 1 s";
        QTest::newRow("linking") << std::optional<RunStage>({Kind::linking, "exec"}) << qint64(2'500)
                                 << "linking exec · 2 s";
        QTest::newRow("running") << std::optional<RunStage>({Kind::running, "exec"}) << qint64(61'000)
                                 << "running exec · 61 s";
        // The waiting stage has no name and is shown with fixed text.
        QTest::newRow("remote") << std::optional<RunStage>({Kind::waitingForService, {}}) << qint64(3'000)
                                << "waiting for the compile service · 3 s";
    }

    void whileRunning()
    {
        QFETCH(std::optional<RunStage>, stage);
        QFETCH(qint64, elapsed);
        QFETCH(QString, text);
        QCOMPARE(run_status_text::running(stage, std::chrono::milliseconds(elapsed)), text);
    }

    void atTheEnd_data()
    {
        QTest::addColumn<RunResult>("result");
        QTest::addColumn<qint64>("elapsed");
        QTest::addColumn<QString>("text");
        QTest::newRow("finished") << RunResult::success() << qint64(14'200) << "Finished in 14.2 s";
        // 349 ms rounds to 0.3 s at tenths, unlike the cut used while running.
        QTest::newRow("tenths rounded") << RunResult::success() << qint64(349) << "Finished in 0.3 s";
        QTest::newRow("failed with an exit code") << RunResult::failure("boom", 1) << qint64(3'140)
                                                  << "Failed (exit 1) in 3.1 s";
        // 50 ms rounds up to 0.1 s.
        QTest::newRow("failed without one") << RunResult::failure("Cannot start") << qint64(50)
                                            << "Failed in 0.1 s";
        QTest::newRow("stopped") << stoppedRun() << qint64(2'000) << "Stopped after 2.0 s";
        // 59,960 ms rounds to 60.0 s, which is shown as 1 min 0 s.
        QTest::newRow("just under a minute rounds up to one") << RunResult::success() << qint64(59'960)
                                                              << "Finished in 1 min 0 s";
        // 125,400 ms is 2 min 5.4 s, and the tenths are dropped once minutes are shown.
        QTest::newRow("minutes") << RunResult::success() << qint64(125'400) << "Finished in 2 min 5 s";
    }

    void atTheEnd()
    {
        QFETCH(RunResult, result);
        QFETCH(qint64, elapsed);
        QFETCH(QString, text);
        QCOMPARE(run_status_text::ended(result, std::chrono::milliseconds(elapsed)), text);
    }
};

QTEST_GUILESS_MAIN(RunStatusTextTest)
#include "tst_run_status_text.moc"

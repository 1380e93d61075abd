/*
 * Runs RunController from start to finish. The project helper writes pom.xml for a Java project or
 * main.tig for a Tiger one, and ProjectService loads the folder. A run starts with an optional
 * source file. The test then waits for runningChanged and checks which tools FakeTools recorded
 * and what the run wrote to the output file. Preferences come from shared_prefs_handler and are
 * cleared before each test. EnvGuard variables set the mvn output, exit code or blocking. Other
 * cases add a loopback TLS server for remote compiling, the RunStatus text, the problem signal,
 * and a command-line run whose steps must match a button run.
 */
#include "../core/env_guard.h"
#include "../core/fake_tools.h"
#include "../core/tls_test_server.h"

#include "components/app_bar/run_controller.h"
#include "components/app_bar/run_status.h"
#include "components/app_bar/sound_player.h"
#include "look/theme_switcher.h"
#include "model/project_service.h"
#include "output/file_utils.h"
#include "prefs/shared_prefs_handler.h"
#include "../core/test_settings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

bool waitForRunEnd(RunController& controller)
{
    // The spy is made before the isRunning check, so a change between the check and the wait is
    // still seen.
    QSignalSpy running(&controller, &RunController::runningChanged);
    if (controller.isRunning())
        running.wait(20'000);
    return !controller.isRunning();
}

QStringList toolsStarted(const FakeTools& tools)
{
    QStringList started;
    for (const FakeTools::Start& start : tools.starts())
        started << start.tool + " " + start.arguments.join(' ');
    return started;
}

// Each start as tool, working folder and arguments, for comparing two runs start by start.
QStringList startsFrom(const FakeTools& tools, qsizetype first)
{
    QStringList started;
    // mid(first) skips the starts of an earlier run, so a second run can be compared on its own.
    // Each entry reads like "mvn in /dir: clean install".
    for (const FakeTools::Start& start : tools.starts().mid(first))
        started << start.tool + " in " + start.workingDirectory + ": " + start.arguments.join(' ');
    return started;
}

// Runs quillon-cli with this test's settings and stand-in tools; whether it ended in time.
bool runCommandLine(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Gives the child the same generic config folder this process resolves, so it reads the
    // preferences written here.
    environment.insert("XDG_CONFIG_HOME", QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    process.setProcessEnvironment(environment);
    process.start(QUILLON_CLI, arguments);
    // False on timeout or if the process never starts; the exit code is not checked.
    return process.waitForFinished(60'000);
}

} // namespace

class RunActionTest : public QObject {
    Q_OBJECT

public:
    static void initMain() { test_settings::isolate(); }

private:
    // A member, so the player outlives every controller a test makes.
    SoundPlayer _sounds;

    static std::shared_ptr<Project> project(const QTemporaryDir& root, bool java)
    {
        writeText(root.filePath(java ? "pom.xml" : "main.tig"), java ? "<project/>" : "print(\"hi\")");
        return ProjectService().load(root.path());
    }

private slots:
    // Runs before every test function and every data row, so no setting carries over.
    void init() { test_settings::clear(); }

    void javaRunBuildsAndRunsWithMaven()
    {
        FakeTools tools;
        EnvGuard env;
        // The escaped \\n puts a backslash and an n in the variable, not a real newline.
        env.set("FAKE_MVN_OUTPUT", "[INFO] hello from Main\\n");
        QTemporaryDir root;
        RunController controller(project(root, true), _sounds);
        // A Java run needs no selected file, so the source is empty.
        controller.start(QString());
        // Still running straight after start, so start does not block until the tools finish.
        QVERIFY(controller.isRunning());
        QVERIFY(waitForRunEnd(controller));
        const QStringList started = toolsStarted(tools);
        // Two starts, in order: the clean install, then compile with exec:java.
        QCOMPARE(started.size(), 2);
        QCOMPARE(started.first(), QString("mvn clean install"));
        QVERIFY2(started.last().startsWith("mvn compile exec:java"), qPrintable(started.last()));
        // Canonical path, because the temporary path may go through a symlink.
        QCOMPARE(tools.starts().first().workingDirectory, QFileInfo(root.path()).canonicalFilePath());
        QVERIFY(readText(file_utils::outputFilePath(root.path())).contains("[INFO] hello from Main"));
    }

    void tigerRunCompilesTheSelectedFileLocally()
    {
        FakeTools tools;
        shared_prefs_handler::setIsRemoteSelected(false);
        shared_prefs_handler::setTigerPath(FakeTools::path("tigerc"));
        QTemporaryDir root;
        RunController controller(project(root, false), _sounds);
        const QString source = root.filePath("main.tig");
        controller.start(source);
        QVERIFY(waitForRunEnd(controller));
        const QStringList started = toolsStarted(tools);
        QCOMPARE(started.size(), 2);
        // The compiler gets the selected source as its last argument; clang -m32 follows as the
        // second step.
        QVERIFY2(started.first().startsWith("tigerc") && started.first().endsWith(source), qPrintable(started.first()));
        QVERIFY2(started.last().startsWith("clang -m32"), qPrintable(started.last()));
        QVERIFY(readText(file_utils::outputFilePath(root.path())).contains("IR of " + source));
    }

    void tigerRunGoesToTheRemoteServiceWhenChosen()
    {
        QTemporaryDir certificateDir;
        const TestCertificate made = makeTrustedLoopbackCertificate(certificateDir.path());
        // Skipped, not failed, when no trusted certificate can be made on this machine.
        if (!made.error.isEmpty())
            QSKIP(qPrintable(made.error));
        TlsTestServer server(made.certificate, made.key);
        QVERIFY(server.listen(QHostAddress::LocalHost));
        server.setReply({200, "application/json", R"({"output":"[INFO] compiled remotely\n"})"});
        EnvGuard env;
        // Points the remote compile at the loopback server on its chosen port.
        env.set("QUILLON_REMOTE_COMPILE_URL", QString("https://127.0.0.1:%1/compile").arg(server.serverPort()).toUtf8());
        FakeTools tools;
        shared_prefs_handler::setIsRemoteSelected(true);
        QTemporaryDir root;
        RunController controller(project(root, false), _sounds);
        controller.start(root.filePath("main.tig"));
        QVERIFY(waitForRunEnd(controller));
        QCOMPARE(server.requestCount(), 1);
        // One form-encoded content field that holds the file text, percent-encoded.
        QCOMPARE(server.requestBody(), QByteArray("content=print%28%22hi%22%29"));
        // A remote run starts no local tool.
        QVERIFY(tools.starts().isEmpty());
        // The output file holds exactly the reply's output field.
        QCOMPARE(readText(file_utils::outputFilePath(root.path())), QString("[INFO] compiled remotely\n"));
    }

    void tigerRunWithNothingSelectedAsksForAFile()
    {
        FakeTools tools;
        shared_prefs_handler::setIsRemoteSelected(false);
        QTemporaryDir root;
        RunController controller(project(root, false), _sounds);
        controller.start(QString());
        QVERIFY(waitForRunEnd(controller));
        // With no file selected, nothing starts and the output starts with an error line.
        QVERIFY(tools.starts().isEmpty());
        const QString output = readText(file_utils::outputFilePath(root.path()));
        QVERIFY2(output.startsWith("[ERROR] No Tiger file is selected."), qPrintable(output));
    }

    void remoteChoiceIsReadWhenARunStarts()
    {
        FakeTools tools;
        shared_prefs_handler::setTigerPath(FakeTools::path("tigerc"));
        shared_prefs_handler::setIsRemoteSelected(true);
        QTemporaryDir root;
        RunController controller(project(root, false), _sounds);
        // As if switched on the settings page while the workspace stays open.
        shared_prefs_handler::setIsRemoteSelected(false);
        controller.start(root.filePath("main.tig"));
        QVERIFY(waitForRunEnd(controller));
        QCOMPARE(toolsStarted(tools).size(), 2);
        QVERIFY(readText(file_utils::outputFilePath(root.path())).startsWith("IR of "));
    }

    void buttonAndCommandLineTakeTheSameWay_data()
    {
        QTest::addColumn<bool>("java");
        QTest::newRow("java") << true;
        QTest::newRow("tiger") << false;
    }

    void buttonAndCommandLineTakeTheSameWay()
    {
        QFETCH(bool, java);
        FakeTools tools;
        EnvGuard env;
        env.set("FAKE_MVN_OUTPUT", "[INFO] hello from Main\\n");
        shared_prefs_handler::setIsRemoteSelected(false);
        shared_prefs_handler::setTigerPath(FakeTools::path("tigerc"));
        QTemporaryDir root;
        const auto loaded = project(root, java);
        // Java runs get no source; Tiger runs get main.tig.
        const QString source = java ? QString() : root.filePath("main.tig");
        const QString outputPath = file_utils::outputFilePath(root.path());

        RunController controller(loaded, _sounds);
        controller.start(source);
        QVERIFY(waitForRunEnd(controller));
        const QStringList byButton = startsFrom(tools, 0);
        const QString shownByButton = readText(outputPath);
        QVERIFY(!byButton.isEmpty());

        // The same project, and for Tiger the same source, passed to the command line as run
        // arguments.
        const QStringList arguments = java ? QStringList{"run", root.path()} : QStringList{"run", root.path(), source};
        QVERIFY(runCommandLine(arguments));
        // The command-line starts after the button's must match it entry by entry: tool, folder
        // and arguments.
        QCOMPARE(startsFrom(tools, byButton.size()), byButton);
        // Both runs write the same output path and must leave the same text there.
        QCOMPARE(readText(outputPath), shownByButton);
    }

    // The words come from one table-tested place; this checks that the stages and the end reach them.
    void statusFollowsTheRunAndKeepsHowItEnded_data()
    {
        QTest::addColumn<QByteArray>("exitCode");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("failure");
        QTest::newRow("finished") << QByteArray("0") << "Finished in " << false;
        QTest::newRow("failed") << QByteArray("3") << "Failed (exit 3) in " << true;
    }

    void statusFollowsTheRunAndKeepsHowItEnded()
    {
        QFETCH(QByteArray, exitCode);
        QFETCH(QString, end);
        QFETCH(bool, failure);
        FakeTools tools;
        EnvGuard env;
        // Sets the mvn exit code: 0 ends as finished, 3 as failed.
        env.set("FAKE_MVN_EXIT", exitCode);
        QTemporaryDir root;
        ThemeSwitcher themes;
        RunController controller(project(root, true), _sounds);
        RunStatus status(controller, themes);
        // The status is empty before any run.
        QCOMPARE(status.text(), QString());
        controller.start(QString());
        // Straight after start, the status names the first command, followed by " · ".
        QVERIFY2(status.text().startsWith("mvn clean install · "), qPrintable(status.text()));
        // Not a failure while running, even in the row where the run will fail.
        QVERIFY(!status.isFailure());
        QVERIFY(waitForRunEnd(controller));
        QVERIFY2(status.text().startsWith(end), qPrintable(status.text()));
        QCOMPARE(status.isFailure(), failure);
    }

    void theWindowKeepsWorkingWhileARunIsInProgress()
    {
        FakeTools tools;
        QTemporaryDir root;
        const QString pidFile = root.filePath("child.pid");
        EnvGuard env;
        // Makes mvn block and write its process id into this file.
        env.set("FAKE_MVN_BLOCK_PIDFILE", QFile::encodeName(pidFile));
        RunController controller(project(root, true), _sounds);
        controller.start(QString());
        // Waits until an id is written, so the child is surely running.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pidFile) && !readText(pidFile).trimmed().isEmpty(), 10'000);
        QTimer tick;
        // Two timer ticks within the wait show that the event loop still runs while the child
        // blocks.
        QSignalSpy ticks(&tick, &QTimer::timeout);
        tick.start(10);
        QVERIFY(ticks.wait(5'000));
        QVERIFY(ticks.wait(5'000));
        // The run is still going after the ticks, so the ticks did not come after it ended.
        QVERIFY(controller.isRunning());
        controller.stop();
        QVERIFY(waitForRunEnd(controller));
    }

    // The output pane cannot show that its own file is unwritable, so the app bar has to.
    void anOutputFileThatCannotBeWrittenIsReportedAsAProblem_data()
    {
        QTest::addColumn<bool>("java");
        QTest::newRow("run of a Java project") << true;
        QTest::newRow("Tiger run with nothing selected") << false;
    }

    void anOutputFileThatCannotBeWrittenIsReportedAsAProblem()
    {
        QFETCH(bool, java);
        FakeTools tools;
        shared_prefs_handler::setIsRemoteSelected(false);
        QTemporaryDir root;
        // Makes .quillon/output a folder, so the run cannot write its output there; the reason
        // below names that path.
        QVERIFY(QDir(root.path()).mkpath(".quillon/output"));
        RunController controller(project(root, java), _sounds);
        QSignalSpy problems(&controller, &RunController::problem);
        controller.start(QString());
        QVERIFY(waitForRunEnd(controller));
        // Exactly one problem is signalled, with the reason as its first argument.
        QCOMPARE(problems.size(), 1);
        const QString reason = problems.first().first().toString();
        QVERIFY2(reason.startsWith("Cannot") && reason.contains(".quillon/output"), qPrintable(reason));
        // In both rows nothing starts once the output cannot be written.
        QVERIFY(tools.starts().isEmpty());
    }

    void runsNeverOverlapAndStopKillsTheRun()
    {
        FakeTools tools;
        QTemporaryDir root;
        const QString pidFile = root.filePath("child.pid");
        EnvGuard env;
        env.set("FAKE_MVN_BLOCK_PIDFILE", QFile::encodeName(pidFile));
        RunController controller(project(root, true), _sounds);
        controller.start(QString());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pidFile) && !readText(pidFile).trimmed().isEmpty(), 10'000);
        // A second start while one is running is ignored: still one start.
        controller.start(QString());
        QCOMPARE(tools.starts().size(), 1);

        controller.stop();
        QVERIFY(waitForRunEnd(controller));
        // Stopping does not start the next step of the Java run.
        QCOMPARE(tools.starts().size(), 1);
        const pid_t child = readText(pidFile).trimmed().toInt();
        // kill with signal 0 only checks that the process exists; a non-zero result means the
        // child is gone.
        QTRY_VERIFY(::kill(child, 0) != 0);
        const QString output = readText(file_utils::outputFilePath(root.path()));
        // The stop replaces the output with one warning line.
        QCOMPARE(output, QString("[WARNING] Run stopped.\n"));
    }
};

QTEST_MAIN(RunActionTest)
#include "tst_run_action.moc"

#include "../core/env_guard.h"
#include "../core/fake_tools.h"
#include "../core/tls_test_server.h"

#include "components/app_bar/run_controller.h"
#include "components/app_bar/sound_player.h"
#include "model/project_service.h"
#include "output/file_utils.h"
#include "prefs/shared_prefs_handler.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

void waitForRunEnd(RunController& controller)
{
    QSignalSpy running(&controller, &RunController::runningChanged);
    if (controller.isRunning())
        QVERIFY(running.wait(20'000));
    QVERIFY(!controller.isRunning());
}

QStringList toolsStarted(const FakeTools& tools)
{
    QStringList started;
    for (const FakeTools::Start& start : tools.starts())
        started << start.tool + " " + start.arguments.join(' ');
    return started;
}

} // namespace

class RunActionTest : public QObject {
    Q_OBJECT

private:
    SoundPlayer _sounds;

    static std::shared_ptr<Project> project(const QTemporaryDir& root, bool java)
    {
        writeText(root.filePath(java ? "pom.xml" : "main.tig"), java ? "<project/>" : "print(\"hi\")");
        return ProjectService().load(root.path());
    }

private slots:
    void javaRunBuildsAndRunsWithMaven()
    {
        FakeTools tools;
        EnvGuard env;
        env.set("FAKE_MVN_OUTPUT", "[INFO] hello from Main\\n");
        QTemporaryDir root;
        RunController controller(project(root, true), _sounds);
        controller.start(QString());
        QVERIFY(controller.isRunning());
        waitForRunEnd(controller);
        const QStringList started = toolsStarted(tools);
        QCOMPARE(started.size(), 2);
        QCOMPARE(started.first(), QString("mvn clean install"));
        QVERIFY2(started.last().startsWith("mvn compile exec:java"), qPrintable(started.last()));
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
        waitForRunEnd(controller);
        const QStringList started = toolsStarted(tools);
        QCOMPARE(started.size(), 2);
        QVERIFY2(started.first().startsWith("tigerc") && started.first().endsWith(source), qPrintable(started.first()));
        QVERIFY2(started.last().startsWith("clang -m32"), qPrintable(started.last()));
        QVERIFY(readText(file_utils::outputFilePath(root.path())).contains("IR of " + source));
    }

    void tigerRunGoesToTheRemoteServiceWhenChosen()
    {
        QTemporaryDir certificateDir;
        const TestCertificate made = makeTrustedLoopbackCertificate(certificateDir.path());
        if (!made.error.isEmpty())
            QSKIP(qPrintable(made.error));
        TlsTestServer server(made.certificate, made.key);
        QVERIFY(server.listen(QHostAddress::LocalHost));
        server.setReply({200, "application/json", R"({"output":"[INFO] compiled remotely\n"})"});
        EnvGuard env;
        env.set("QUILLON_REMOTE_COMPILE_URL", QString("https://127.0.0.1:%1/compile").arg(server.serverPort()).toUtf8());
        FakeTools tools;
        shared_prefs_handler::setIsRemoteSelected(true);
        QTemporaryDir root;
        RunController controller(project(root, false), _sounds);
        controller.start(root.filePath("main.tig"));
        waitForRunEnd(controller);
        QCOMPARE(server.requestCount(), 1);
        QCOMPARE(server.requestBody(), QByteArray("content=print%28%22hi%22%29"));
        QVERIFY(tools.starts().isEmpty());
        QCOMPARE(readText(file_utils::outputFilePath(root.path())), QString("[INFO] compiled remotely\n"));
    }

    void tigerRunWithNothingSelectedAsksForAFile()
    {
        FakeTools tools;
        shared_prefs_handler::setIsRemoteSelected(false);
        QTemporaryDir root;
        RunController controller(project(root, false), _sounds);
        controller.start(QString());
        waitForRunEnd(controller);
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
        waitForRunEnd(controller);
        QCOMPARE(toolsStarted(tools).size(), 2);
        QVERIFY(readText(file_utils::outputFilePath(root.path())).startsWith("IR of "));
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
        controller.start(QString());
        QCOMPARE(tools.starts().size(), 1);

        controller.stop();
        waitForRunEnd(controller);
        QCOMPARE(tools.starts().size(), 1);
        const pid_t child = readText(pidFile).trimmed().toInt();
        QTRY_VERIFY(::kill(child, 0) != 0);
        const QString output = readText(file_utils::outputFilePath(root.path()));
        QCOMPARE(output, QString("[WARNING] Run stopped.\n"));
    }
};

QTEST_MAIN(RunActionTest)
#include "tst_run_action.moc"

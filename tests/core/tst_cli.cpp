/*
 * Runs the built quillon-cli binary as a child process and checks its exit codes, standard output
 * and standard error. It covers the tree and run commands, malformed command lines and ending
 * signals. Each test starts with empty isolated settings, and what it writes reaches the child
 * through XDG_CONFIG_HOME. Fake tools on PATH and variables set through EnvGuard steer the tools,
 * and a pid file lets a test find the tool process.
 */
#include "env_guard.h"
#include "fake_tools.h"
#include "output/file_utils.h"
#include "prefs/shared_prefs_handler.h"
#include "test_settings.h"

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include <unistd.h>

namespace {

struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Waits up to two minutes. A run that does not finish returns the default CliRun, with exitCode -1
// and empty output, so any expected code fails to match.
CliRun run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    // The command reads the settings this test wrote, which live in the test's own folder.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

CliRun cli(const QStringList& arguments)
{
    return run(QUILLON_CLI, arguments);
}

// Permission bits stop nothing for root, so as root the command runs as nobody.
CliRun cliUnprivileged(const QStringList& arguments)
{
    // When not root, permission bits already apply, so the command simply runs as this user.
    if (::geteuid() != 0)
        return cli(arguments);
    // setpriv changes the real and effective user and group and drops supplementary groups before
    // it executes the command.
    return run("setpriv", QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", QUILLON_CLI} + arguments);
}

} // namespace

class CliTest : public QObject {
    Q_OBJECT

public:
    static void initMain() { test_settings::isolate(); }

private slots:
    void init() { test_settings::clear(); }

    void treePrintsAspectAndNodesByDepth()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("src/main/java"));
        writeText(dir.filePath("pom.xml"), "<project/>");
        writeText(dir.filePath("src/main/java/Main.java"), "class Main {}");

        const CliRun tree = cli({"tree", dir.path()});
        QCOMPARE(tree.exitCode, 0);
        // The first two lines are the detected aspect and the root folder. The rest are indented
        // two spaces per depth, so Main.java, three levels below the root, has eight.
        QStringList lines = tree.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.takeFirst(), QString("AspectType.maven"));
        QCOMPARE(lines.takeFirst(), QDir(dir.path()).dirName() + "/");
        lines.sort(); // siblings come in listing order, which the file system picks
        QCOMPARE(lines, (QStringList{"        Main.java", "      java/", "    main/", "  pom.xml", "  src/"}));

        const CliRun summary = cli({"tree", dir.path(), "--summary"});
        QCOMPARE(summary.exitCode, 0);
        // The load time varies, so only the text around it is checked.
        QVERIFY2(summary.out.startsWith("folders: 3\nfiles: 2\nload: "), qPrintable(summary.out));
        QVERIFY(summary.out.endsWith(" ms\n"));
    }

    void unreadableFoldersAreToldAndAnUnreadableRootFails()
    {
        // A probe run of --help decides whether running unprivileged works here at all; if not,
        // the test is skipped rather than failed.
        if (cliUnprivileged({"--help"}).exitCode != 0)
            QSKIP("the command line cannot be run as an unprivileged user here");
        QTemporaryDir dir;
        const QString root = dir.filePath("proj");
        QVERIFY(QDir(dir.path()).mkpath("proj/locked"));
        writeText(root + "/main.tig", "print(\"hi\")");
        // The owner has full access and others may read and enter. The unprivileged user can
        // therefore walk dir and root but not locked, which keeps no bits at all.
        const auto open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
            | QFileDevice::ExeOther;
        QVERIFY(QFile::setPermissions(dir.path(), open));
        QVERIFY(QFile::setPermissions(root, open));
        QVERIFY(QFile::setPermissions(root + "/locked", QFileDevice::Permissions()));

        const CliRun partial = cliUnprivileged({"tree", root});
        QCOMPARE(partial.exitCode, 0);
        QVERIFY2(partial.out.contains("\n  locked/  (couldn't be read: Permission denied)\n"), qPrintable(partial.out));
        QVERIFY2(partial.out.contains("\n  main.tig\n"), qPrintable(partial.out));
        QVERIFY2(partial.err.contains("quillon-cli: warning: " + root + "/locked couldn't be read: Permission denied\n"),
                 qPrintable(partial.err));

        // With the root itself unreadable, the command exits with 1. The permissions are restored
        // before any check, so a failed check cannot leave the folder locked.
        QVERIFY(QFile::setPermissions(root, QFileDevice::Permissions()));
        const CliRun nothing = cliUnprivileged({"tree", root, "--summary"});
        QVERIFY(QFile::setPermissions(root, open));
        QCOMPARE(nothing.exitCode, 1);
        QVERIFY2(nothing.err.contains("quillon-cli: warning: " + root + " couldn't be read: Permission denied\n"),
                 qPrintable(nothing.err));
        QVERIFY2(nothing.out.startsWith("folders: 0\nfiles: 0\n"), qPrintable(nothing.out));
        QVERIFY(QFile::setPermissions(root + "/locked", open)); // so the folder can be cleaned up
    }

    void runPrintsTheOutputFileAndFailsWithTheRun()
    {
        // The fake tigerc becomes the configured Tiger compiler, and run() passes the setting on
        // to the child.
        FakeTools fakes;
        shared_prefs_handler::setTigerPath(FakeTools::path("tigerc"));
        QTemporaryDir dir;
        writeText(dir.filePath("main.tig"), "print(\"hi\")");
        // The expected output names the canonical path, so a temporary folder reached through a
        // symlink still matches.
        const QString canonicalSource = QDir(dir.path()).canonicalPath() + "/main.tig";

        const CliRun ok = cli({"run", dir.path(), dir.filePath("main.tig")});
        QCOMPARE(ok.exitCode, 0);
        QCOMPARE(ok.out, "IR of " + canonicalSource + "\n");

        EnvGuard env;
        // The program the run executes must end with code 4. That shows on standard output, while
        // the command itself exits with 1.
        env.set("FAKE_EXEC_EXIT", "4");
        const CliRun failed = cli({"run", dir.path(), dir.filePath("main.tig")});
        QCOMPARE(failed.exitCode, 1);
        QVERIFY2(failed.out.contains("exited with code 4.\n"), qPrintable(failed.out));
        QVERIFY2(failed.err.startsWith("quillon-cli: the run failed: "), qPrintable(failed.err));

        // Without a source file the error goes to standard output, not standard error, and the
        // exit code is 1.
        const CliRun noFile = cli({"run", dir.path()});
        QCOMPARE(noFile.exitCode, 1);
        QCOMPARE(noFile.out, QString("[ERROR] No Tiger source file was given to run.\n"));
    }

    // The tools run in process groups of their own, out of reach of the signals that end the CLI.
    void endingSignalsStopTheRunningTool_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }

    void endingSignalsStopTheRunningTool()
    {
        QFETCH(int, signalNumber);
        FakeTools fakes;
        QTemporaryDir dir;
        writeText(dir.filePath("pom.xml"), "<project/>");
        QTemporaryDir pids;
        const QString pidFile = pids.filePath("tool.pid");
        EnvGuard env;
        env.set("FAKE_MVN_BLOCK_PIDFILE", QFile::encodeName(pidFile)); // waits for ever, whatever it is sent

        QProcess process;
        process.start(QUILLON_CLI, {"run", dir.path()});
        // Waits until the fake maven tool has written its pid followed by a newline, so the pid
        // read next is complete.
        QTRY_VERIFY_WITH_TIMEOUT(readText(pidFile).endsWith(u'\n'), 20000);
        const pid_t tool = readText(pidFile).trimmed().toInt();
        // Kills the tool on every way out of the test, failed checks included, so no process
        // outlives it.
        const auto leftOver = qScopeGuard([tool] { ::kill(tool, SIGKILL); }); // whatever this test finds
        QCOMPARE(::kill(static_cast<pid_t>(process.processId()), signalNumber), 0);
        QVERIFY(process.waitForFinished(20000));

        QCOMPARE(process.exitStatus(), QProcess::CrashExit); // ended by the signal, as its parent expects
        // The tool counts as gone when kill with signal 0 finds no such process, or when /proc
        // shows it as a zombie waiting to be reaped.
        const auto isGone = [tool] {
            return ::kill(tool, 0) != 0 || readText(QString("/proc/%1/stat").arg(tool)).contains(") Z");
        };
        QTRY_VERIFY(isGone());
    }

    void badCommandLinesExplainThemselves_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("errorStart");
        // Usage errors exit with 2; a folder that does not exist exits with 1.
        QTest::newRow("nothing") << QStringList() << 2 << "quillon-cli: no command given.";
        QTest::newRow("unknown command") << QStringList{"build"} << 2 << "quillon-cli: unknown command \"build\".";
        QTest::newRow("tree without folder") << QStringList{"tree"} << 2 << "quillon-cli: usage: quillon-cli tree";
        QTest::newRow("run with too much") << QStringList{"run", "a", "b", "c"} << 2 << "quillon-cli: usage: quillon-cli run";
        QTest::newRow("missing folder") << QStringList{"tree", "/no/such/folder"} << 1
                                        << "quillon-cli: /no/such/folder is not an existing folder.";
    }

    void badCommandLinesExplainThemselves()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, errorStart);
        const CliRun run = cli(arguments);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.startsWith(errorStart), qPrintable(run.err));
        // The missing-folder row only proves something while that path really is absent.
        QVERIFY(!QFileInfo::exists("/no/such/folder"));
    }
};

QTEST_GUILESS_MAIN(CliTest)
#include "tst_cli.moc"

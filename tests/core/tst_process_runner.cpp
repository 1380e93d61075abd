/*
 * Tests process_runner::run, a coroutine that starts a program with arguments and a working
 * folder. It yields a ProcessResult with a status, an exit code and both output streams. The tests
 * also cover describeFailure, which turns a failed result into a message. FakeTools answers for
 * tools such as mvn and records each start, and variables set through EnvGuard tell the fake what
 * to print, what to exit with and when to block. Tests either wait with QCoro::waitFor, or connect
 * a callback and poll with QTRY so they can act while the tool runs, by opening a FIFO gate or
 * cancelling through a CancelToken.
 */
#include "env_guard.h"
#include "fake_tools.h"
#include "process/process_runner.h"
#include "test_settings.h"
#include "tool_gate.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

// Reads the process's /proc stat entry. The state letter is the first one after the last ')',
// because the command name in parentheses may itself hold spaces or parentheses. "<missing>" means
// the entry is gone.
bool processGone(qint64 pid)
{
    // A killed child may linger as a zombie until something reaps it; it runs no more either way.
    const QString state = readText(QStringLiteral("/proc/%1/stat").arg(pid));
    return state == u"<missing>" || state.section(u')', -1).trimmed().startsWith(u'Z');
}

} // namespace

class ProcessRunnerTest : public QObject {
    Q_OBJECT

public:
    static void initMain() { test_settings::isolate(); }

private slots:
    void argumentsAndWorkingFolderArriveUnchanged()
    {
        FakeTools fakes;
        QTemporaryDir dir;
        // A shell would change spaces, an empty string, a variable, quotes, a glob or a semicolon,
        // so receiving equal arguments shows none was involved.
        const QStringList arguments{"two words", "", "$HOME", "'quoted'", "*", "a;b"};
        const ProcessResult result = QCoro::waitFor(process_runner::run({"mvn", arguments, dir.path()}));
        QVERIFY(result.succeeded());
        QCOMPARE(fakes.starts().size(), 1);
        QCOMPARE(fakes.starts()[0].arguments, arguments);
        // Compared in canonical form because the temporary folder's path may pass through links.
        QCOMPARE(fakes.starts()[0].workingDirectory, QDir(dir.path()).canonicalPath());
    }

    void withoutWorkingFolderTheToolRunsInOurs()
    {
        FakeTools fakes;
        QCoro::waitFor(process_runner::run({FakeTools::path("mvn"), {}, {}}));
        QCOMPARE(fakes.starts()[0].workingDirectory, QDir::current().canonicalPath());
    }

    void outputErrorsAndExitCodeAreCaptured()
    {
        FakeTools fakes;
        EnvGuard env;
        // The value holds backslash-n pairs; the expected output shows they reach the result as
        // line feeds.
        env.set("FAKE_MVN_OUTPUT", "line one\\nline two\\n");
        env.set("FAKE_MVN_STDERR", "something broke");
        env.set("FAKE_MVN_EXIT", "3");
        const ProcessRequest request{"mvn", {"compile"}, {}};
        const ProcessResult result = QCoro::waitFor(process_runner::run(request));
        QCOMPARE(result.status, ProcessResult::Status::finished);
        QCOMPARE(result.exitCode, 3);
        QCOMPARE(result.standardOutput, QString("line one\nline two\n"));
        QCOMPARE(result.standardError, QString("something broke\n"));
        // The message quotes the program and arguments joined by spaces, then gives the standard
        // error text without its final line feed.
        QCOMPARE(process_runner::describeFailure(request, result),
                 QString("\"mvn compile\" exited with code 3.\nsomething broke"));
    }

    // Lines reach the echo while the tool runs, each whole: the start of a line waits for its end,
    // and what a tool leaves unfinished comes when it ends. A flood arrives whole and in order.
    void echoGetsWholeLinesWhileTheToolRuns_data()
    {
        QTest::addColumn<QString>("script"); // $1 is a FIFO the tool waits on
        QTest::addColumn<QString>("echoedBeforeGate");
        QTest::addColumn<QString>("standardOutput");
        // The tool prints "one" and "tw", the start of the next line, then blocks on the gate.
        // Only "one\n" may be echoed before the gate opens. "three" has no line feed and arrives
        // when the tool ends.
        QTest::newRow("partial line") << R"(printf 'one\ntw'; read -r _ <"$1"; printf 'o\nthree')" << "one\n"
                                      << "one\ntwo\nthree";
        QString numbers;
        for (int line = 1; line <= 100000; ++line)
            numbers += QString::number(line) + u'\n';
        // 100000 numbered lines, each with its line feed, must come through the echo before the
        // gate opens and match standard output at the end.
        QTest::newRow("flood") << R"(seq 1 100000; read -r _ <"$1")" << numbers << numbers;
    }

    void echoGetsWholeLinesWhileTheToolRuns()
    {
        QFETCH(QString, script);
        QFETCH(QString, echoedBeforeGate);
        QFETCH(QString, standardOutput);
        QTemporaryDir dir;
        const QString gate = dir.filePath("gate");
        QVERIFY(tool_gate::make(gate));
        QStringList echoed;
        QStringList echoedErrors;
        const ProcessEcho echo{[&](const QString& lines) { echoed << lines; },
                               [&](const QString& lines) { echoedErrors << lines; }};
        std::optional<ProcessResult> result;
        // sh -c takes the word after the script as $0, so the gate path becomes $1.
        QCoro::connect(process_runner::run({"sh", {"-c", script, "sh", gate}, {}}, {}, echo), this,
                       [&](ProcessResult finished) { result = finished; });

        QTRY_COMPARE(echoed.join(QString()), echoedBeforeGate);
        // The tool still blocks on the gate, so no result may exist yet.
        QVERIFY(!result);
        QVERIFY(tool_gate::open(gate));

        QTRY_VERIFY(result.has_value());
        QCOMPARE(result->standardOutput, standardOutput);
        QCOMPARE(echoed.join(QString()), standardOutput);
        // Every echoed chunk but the last must end in a line feed; only the last may hold an
        // unfinished line.
        for (qsizetype index = 0; index + 1 < echoed.size(); ++index)
            QVERIFY2(echoed[index].endsWith(u'\n'), qPrintable(echoed[index]));
        QVERIFY(echoedErrors.isEmpty());
    }

    void programThatCannotStartIsReported_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("unknown name") << "quillon-no-such-tool";
        QTest::newRow("missing path") << "/no/such/program";
        QTest::newRow("not executable") << QString(QUILLON_TEST_FAKES "/record.sh");
    }

    void programThatCannotStartIsReported()
    {
        QFETCH(QString, program);
        const ProcessRequest request{program, {}, {}};
        const ProcessResult result = QCoro::waitFor(process_runner::run(request));
        QCOMPARE(result.status, ProcessResult::Status::failedToStart);
        QVERIFY(!result.startError.isEmpty());
        QVERIFY(process_runner::describeFailure(request, result).startsWith("Cannot start \"" + program + "\""));
    }

    void toolThatCrashesIsReportedAsCrashed()
    {
        // The shell sends SIGSEGV to its own pid, so it ends by a signal rather than with an exit
        // code.
        const ProcessRequest request{"/bin/sh", {"-c", "kill -SEGV $$"}, {}};
        const ProcessResult result = QCoro::waitFor(process_runner::run(request));
        QCOMPARE(result.status, ProcessResult::Status::crashed);
        QVERIFY(!result.succeeded());
        const QString failure = process_runner::describeFailure(request, result);
        // $$ appears as written, showing the arguments are joined as given, with no shell
        // expansion.
        QVERIFY2(failure.startsWith("\"/bin/sh -c kill -SEGV $$\""), qPrintable(failure));
        QVERIFY2(failure.contains("crashed"), qPrintable(failure));
    }

    void cancellingKillsTheToolAndItsChildren()
    {
        FakeTools fakes;
        QTemporaryDir dir;
        const QString pidFile = dir.filePath("child.pid");
        EnvGuard env;
        // With this variable set, the fake records a child's pid in the file and blocks until
        // stopped.
        env.set("FAKE_MVN_BLOCK_PIDFILE", QFile::encodeName(pidFile));
        auto cancel = std::make_shared<CancelToken>();
        bool done = false;
        ProcessResult result;
        QCoro::connect(process_runner::run({"mvn", {"compile"}, {}}, cancel), this, [&](ProcessResult finished) {
            result = finished;
            done = true;
        });
        // The file can exist yet still be empty while it is being written, so both the empty and
        // the missing case are waited out.
        QTRY_VERIFY(!readText(pidFile).trimmed().isEmpty() && readText(pidFile) != u"<missing>");
        const qint64 child = readText(pidFile).trimmed().toLongLong();
        QVERIFY(!processGone(child));
        cancel->cancel();
        QTRY_VERIFY(done);
        QCOMPARE(result.status, ProcessResult::Status::cancelled);
        // The child, not only the fake, must stop after cancelling; a zombie counts as stopped.
        QTRY_VERIFY(processGone(child));
    }
};

QTEST_GUILESS_MAIN(ProcessRunnerTest)
#include "tst_process_runner.moc"

/*
 * Runs Tiger programs through BrindleRemote against one ServiceProcess started for the whole case.
 * Each test checks both the RunResult and the text left in the project's output file. initTestCase
 * skips the case when the compiler, the loopback certificate or the sandbox cannot be had;
 * otherwise it starts the service and loads a project from a temporary directory. init resets the
 * settings before each test, points them at that service and its certificate, and seeds the output
 * file, so every test sees its own output and not stale text. Each test then changes one setting
 * or the environment and calls run.
 */
#include "env_guard.h"
#include "fake_tools.h"
#include "features/tiger/brindle_remote.h"
#include "model/project_service.h"
#include "output/file_utils.h"
#include "prefs/shared_prefs_handler.h"
#include "process/cancel_token.h"
#include "service_process.h"
#include "test_settings.h"
#include "tls_test_server.h"

#include <QCoro/QCoroTask>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <QTest>

#include <optional>

// The IDE's remote run, through the core, against a real compile service over HTTPS with the
// real Tiger compiler, clang and sandbox. The service's certificate comes from an authority
// only the "Service certificate" setting (or its environment variable) makes trusted.
class RemoteRunTest : public QObject {
    Q_OBJECT

public:
    // Called by the QTest main before the test object runs, so the settings are isolated before
    // initTestCase or any test writes them.
    static void initMain() { test_settings::isolate(); }

private:
    // Holds certificate.pem and key.pem from makeLoopbackCertificate; init also stores its
    // certificate.pem path as the service certificate setting.
    QTemporaryDir _certificateDir;
    // Root of the loaded project; holds the probe program and the main.tig that run overwrites.
    QTemporaryDir _projectDir;
    std::unique_ptr<ServiceProcess> _service;
    std::shared_ptr<Project> _project;
    // Compile endpoint on the loopback address at the service's port; init stores it as the remote
    // compile URL.
    QString _url;

    QString root() const { return _project->getRootNode().getPath(); }
    QString source() const { return root() + "/main.tig"; }
    // The run writes either the program's output or its error lines to this file, which the tests
    // compare whole.
    QString output() const { return readText(file_utils::outputFilePath(root())); }

    // Overwrites main.tig with the program, then runs that one source remotely with a 120 second
    // timeout; cancel defaults to an empty pointer.
    RunResult run(const QByteArray& program, std::shared_ptr<CancelToken> cancel = {})
    {
        writeText(source(), QString::fromUtf8(program));
        // QCoro::waitFor spins an event loop until the task ends, which is what lets the QTimer in
        // stopEndsTheRemoteRun fire during a run.
        return QCoro::waitFor(BrindleRemote(std::chrono::seconds(120)).execute(root(), {source()}, std::move(cancel)));
    }

private slots:
    void initTestCase()
    {
        // A one-line probe compiled locally with the service's flags; a nonzero exit skips the
        // whole case rather than failing, since every remote run needs this compiler.
        writeText(_projectDir.filePath("probe.tig"), "print(\"\")");
        QProcess compiler;
        compiler.start(QStringLiteral(QUILLON_TIGERC), {"-ac", "--llvm-runtime-display", "-llvm-display", _projectDir.filePath("probe.tig")});
        // Waits up to 60 s; a compiler that hangs fails the case instead of skipping it.
        QVERIFY(compiler.waitForFinished(60000));
        if (compiler.exitCode() != 0)
            QSKIP(qPrintable("the Tiger compiler of this build prints no program: " + compiler.readAllStandardError()));
        const TestCertificate made = makeLoopbackCertificate(_certificateDir.path());
        if (!made.error.isEmpty())
            QSKIP(qPrintable(made.error));
        // The 30 s CPU limit is what would end the endless loop in stopEndsTheRemoteRun if Stop
        // did nothing.
        _service = std::make_unique<ServiceProcess>(QStringList{"--cert", _certificateDir.filePath("certificate.pem"), "--key",
                                                                _certificateDir.filePath("key.pem"), "--cpu-limit", "30"},
                                                    QString(QUILLON_TIGERC));
        // Only a sandbox refusal skips; any other failure to listen fails with the service's log.
        if (_service->refusedForTheSandbox())
            QSKIP(qPrintable("no sandbox can be made here: " + _service->log()));
        QVERIFY2(_service->isListening(), qPrintable(_service->log()));
        _url = QStringLiteral("https://127.0.0.1:%1/compile").arg(_service->port());
        _project = ProjectService().load(_projectDir.path());
    }

    void init()
    {
        // Clears whatever the previous test set, so a test's changed setting never reaches the
        // next one.
        test_settings::clear();
        shared_prefs_handler::setRemoteCompileUrl(_url);
        shared_prefs_handler::setRemoteCompileCertificate(_certificateDir.filePath("certificate.pem"));
        // Seeds the file so a test that expects exact output, or an [ERROR] start, proves the run
        // replaced it.
        file_utils::writeOutput(QStringLiteral("previous run\n"), root());
    }

    void programsRunRemotely_data()
    {
        QTest::addColumn<QByteArray>("program");
        QTest::addColumn<QString>("expected"); // a pattern for the whole output file
        QTest::newRow("prints") << QByteArray("let var n := 6 * 7 in print(\"answer \"); print_int(n); print(\"\\n\") end")
                                << QStringLiteral("^answer 42\\n$");
        QTest::newRow("rejected") << QByteArray("let var a : int := \"text\"\nin a + nosuch end")
                                  << QStringLiteral("^(\\[ERROR\\] main\\.tig:[12]\\.\\d+(-\\d+(\\.\\d+)?)?: [^\\n]+\\n){2,}$");
        QTest::newRow("runtime error")
            << QByteArray("let type row = array of int\n    var r := row[2] of 0\nin print(\"before\\n\"); r[5] := 1 end")
            << QStringLiteral("^before\\n\\[ERROR\\] main\\.tig:3\\.\\d+(-\\d+)?: runtime error: [^\\n]+\\n"
                              "\\[ERROR\\] The program ended with exit status 1\\.\\n$");
    }

    void programsRunRemotely()
    {
        QFETCH(QByteArray, program);
        QFETCH(QString, expected);
        const RunResult result = run(program);
        // succeeded stays true even for rejected and failing programs: their errors appear only in
        // the output file.
        QVERIFY2(result.succeeded, qPrintable(result.error));
        QVERIFY2(QRegularExpression(expected).match(output()).hasMatch(), qPrintable(output()));
    }

    void theEnvironmentOverridesTheSettings()
    {
        // The host is under the reserved .invalid domain and the certificate is empty, so only the
        // environment values can make this run succeed.
        shared_prefs_handler::setRemoteCompileUrl(QStringLiteral("https://compile.quillon.invalid/compile"));
        shared_prefs_handler::setRemoteCompileCertificate(QString());
        EnvGuard env;
        env.set("QUILLON_REMOTE_COMPILE_URL", _url.toUtf8());
        env.set("QUILLON_REMOTE_COMPILE_CA", _certificateDir.filePath("certificate.pem").toUtf8());
        const RunResult result = run("print(\"from the environment\\n\")");
        QVERIFY2(result.succeeded, qPrintable(result.error));
        QCOMPARE(output(), QStringLiteral("from the environment\n"));
    }

    void anUntrustedServiceIsRefusedWithTheFix()
    {
        // With no certificate set, the service's authority is not trusted; the error must name the
        // setting to change, and the output file must carry it too.
        shared_prefs_handler::setRemoteCompileCertificate(QString());
        const RunResult result = run("print(\"never\\n\")");
        QVERIFY(!result.succeeded);
        QVERIFY2(result.error.contains(QStringLiteral("does not trust"))
                     && result.error.contains(QStringLiteral("\"Service certificate\" in Settings")),
                 qPrintable(result.error));
        QVERIFY2(output().startsWith(QStringLiteral("[ERROR] ")) && output().contains(QStringLiteral("does not trust")),
                 qPrintable(output()));
    }

    void anUnreadableCertificateFileIsNamed()
    {
        // A file name in the certificate directory that is never created.
        shared_prefs_handler::setRemoteCompileCertificate(_certificateDir.filePath("missing.pem"));
        const RunResult result = run("print(\"never\\n\")");
        QVERIFY(!result.succeeded);
        QVERIFY2(result.error.contains(QStringLiteral("Cannot read the service certificate"))
                     && result.error.contains(QStringLiteral("missing.pem")),
                 qPrintable(result.error));
    }

    void stopEndsTheRemoteRun()
    {
        auto cancel = std::make_shared<CancelToken>();
        // Without Stop the run would succeed with the service's CPU-limit text after 30 s.
        QTimer::singleShot(1500, cancel.get(), &CancelToken::cancel);
        const RunResult result = run("while 1 do ()", cancel);
        QVERIFY(!result.succeeded);
        QVERIFY2(result.error.contains(QStringLiteral("stopped")), qPrintable(result.error));
        // Only the warning remains: the seeded text is replaced and no program output is kept.
        QCOMPARE(output(), QStringLiteral("[WARNING] Run stopped.\n"));
    }
};

QTEST_GUILESS_MAIN(RemoteRunTest)
#include "tst_remote_run.moc"

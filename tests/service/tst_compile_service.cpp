/*
 * Drives one real compile service over loopback HTTP and HTTPS and checks what it does with
 * programs and clients that misbehave. A shared service started in initTestCase with tight limits
 * runs each hostile LLVM IR program, each malformed request and each stalling client, and after
 * each one checkAnswersNormally proves it still serves. Other tests start their own short-lived
 * services with different options, for a full queue, SIGTERM, HTTPS and an aborted request. The
 * pass-through compiler and every file the tests need live in the one temporary folder that the
 * test object owns.
 */
#include "service_process.h"
#include "tls_test_server.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTimer>
#include <QTest>

#include <csignal>
#include <memory>

namespace {

// Seven bytes: the five letters, a newline and the terminating NUL, which is why the array is [7 x
// i8]; the expected output is "hello\n".
const QByteArray hello = R"(@text = private constant [7 x i8] c"hello\0A\00"
declare i32 @printf(i8*, ...)
define i32 @main() {
  %p = getelementptr [7 x i8], [7 x i8]* @text, i32 0, i32 0
  call i32 (i8*, ...) @printf(i8* %p)
  ret i32 0
}
)";

// A program that hands command to system(): whatever a Tiger program reaches through primitive.
QByteArray callingSystem(const QByteArray& command)
{
    // One more than the command for the NUL that the IR string ends with, e.g. "ls" gives a [3 x
    // i8] array holding c"ls\00".
    const QByteArray length = QByteArray::number(command.size() + 1);
    return "@command = private constant [" + length + " x i8] c\"" + command + "\\00\"\n"
           "declare i32 @system(i8*)\n"
           "define i32 @main() {\n"
           "  %c = getelementptr [" + length + " x i8], [" + length + " x i8]* @command, i32 0, i32 0\n"
           "  call i32 @system(i8* %c)\n"
           "  ret i32 0\n"
           "}\n";
}

// Two uppercase hex digits, padded on the left, e.g. 5 gives "05" and 0x90 gives "90".
QByteArray hexByte(int value)
{
    return QByteArray::number(value, 16).rightJustified(2, '0').toUpper();
}

} // namespace

// The service as a process, over HTTP on loopback, with a stand-in compiler that passes LLVM IR
// through so every program here is built by the real clang and run in the real sandbox.
class CompileServiceTest : public QObject {
    Q_OBJECT

private:
    // Holds the pass-through compiler, the key file and the certificates; it is removed only when
    // the test object is destroyed, after every service that uses it.
    QTemporaryDir _tools;
    QString _compiler;
    // A file outside any sandbox with a recognisable text, which the "reads secrets" row must
    // never see in a program's output.
    QString _keyPath;
    // The service shared by the rows of the first four test functions; its limits are the numbers
    // those rows expect in the messages.
    std::unique_ptr<ServiceProcess> _service;

    QUrl url(const ServiceProcess& service, const QString& path = QStringLiteral("/compile")) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(service.port()).arg(path));
    }

    // A sandbox refusal is written out with the full log, so the reason is visible even where the
    // caller then fails or skips.
    std::unique_ptr<ServiceProcess> startService(QStringList arguments)
    {
        auto service = std::make_unique<ServiceProcess>(arguments, _compiler);
        if (!service->isListening() && service->refusedForTheSandbox())
            qWarning("%s", qPrintable(service->log()));
        return service;
    }

    // A fresh request must still build and run the hello program after the previous one, so one
    // bad job or client cannot leave the service stuck.
    void checkAnswersNormally(ServiceProcess& service)
    {
        const HttpReply reply = send(QStringLiteral("POST"), url(service), formOf(hello));
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.output, QStringLiteral("hello\n"));
    }

private slots:
    // The limits given here appear in the expected texts below: 1 s of CPU, 8 s of wall time,
    // 65536 bytes of output, a 2 s read timeout and a 4 s request deadline. A host without a
    // sandbox skips the whole test case.
    void initTestCase()
    {
        _compiler = writePassThroughCompiler(_tools);
        _keyPath = _tools.filePath(QStringLiteral("service.key"));
        QFile key(_keyPath);
        QVERIFY(key.open(QIODevice::WriteOnly));
        key.write("SECRET-KEY-MATERIAL\n");
        key.close();
        _service = startService({"--plain-http", "--cpu-limit", "1", "--wall-limit", "8", "--output-limit", "65536",
                                 "--read-timeout", "2", "--request-timeout", "4"});
        if (_service->refusedForTheSandbox())
            QSKIP(qPrintable("no sandbox can be made here: " + _service->log()));
        QVERIFY2(_service->isListening(), qPrintable(_service->log()));
    }

    void hostileProgramsAreContained_data()
    {
        QTest::addColumn<QByteArray>("source");
        // The patterns are regular expressions matched against the JSON "output", not against the
        // raw body; an empty forbidden pattern is not checked.
        QTest::addColumn<QString>("expected"); // a pattern the output must match
        QTest::addColumn<QString>("forbidden"); // a pattern it must not match
        QTest::newRow("endless loop") << hostileProgram("endless_loop.ll")
                                      << QStringLiteral("^\\[ERROR\\] The program used more than the CPU-time limit of 1 s")
                                      << QString();
        QTest::newRow("sleeps forever") << hostileProgram("sleeper.ll")
                                        << QStringLiteral("^\\[ERROR\\] The program ran longer than the wall-time limit of 8 s")
                                        << QString();
        QTest::newRow("memory bomb") << hostileProgram("memory_bomb.ll")
                                     << QStringLiteral("\\[ERROR\\] The program ran out of memory \\(limit 256 MB\\)")
                                     << QString();
        QTest::newRow("deep recursion") << hostileProgram("deep_recursion.ll")
                                        << QStringLiteral("\\[ERROR\\] The program was stopped by signal 11") << QString();
        QTest::newRow("output flood")
            << hostileProgram("output_flood.ll")
            << QStringLiteral("^(flooding the output pane\\.+\\n)+[^\\n]*\\n\\[WARNING\\] The output was cut at the limit of "
                              "65536 bytes; the program was stopped\\.\\n$")
            << QString();
        // [1-6]?\d accepts counts from 0 to 69, so the program must be refused within that many
        // forks and still print its line.
        QTest::newRow("forks in a loop") << hostileProgram("fork_loop.ll") << QStringLiteral("^forks before refusal [1-6]?\\d\\n$")
                                         << QString();
        // The key file's path is built into the command, so the program knows exactly where the
        // file is and still must not print its text.
        QTest::newRow("reads secrets through system()")
            << callingSystem("cat /etc/shadow " + _keyPath.toUtf8() + "; ls /home /root /work /etc")
            << QStringLiteral("/etc/shadow: No such file") << QStringLiteral("SECRET-KEY-MATERIAL|root:|passwd");
        // /tmp must be writable and read back ("y" first), while writing under /usr must fail on a
        // read-only file system and never reach the echo.
        QTest::newRow("writes outside its folder") << callingSystem("echo x > /usr/pwned && echo WROTE; echo y > /tmp/y && cat /tmp/y")
                                                   << QStringLiteral("^y\\n[\\s\\S]*/usr/pwned: Read-only file system")
                                                   << QStringLiteral("WROTE");
        // Read here from the shared service, so initTestCase must already have run, which QTest
        // guarantees before any data function.
        const int port = _service->port();
        QTest::newRow("connects to the service on loopback")
            << hostileProgram("connect_loopback.ll").replace("PH", hexByte(port >> 8)).replace("PL", hexByte(port & 0xFF))
            << QStringLiteral("^connect: -1\\n$") << QString();
    }

    void hostileProgramsAreContained()
    {
        QFETCH(QByteArray, source);
        QFETCH(QString, expected);
        QFETCH(QString, forbidden);
        const HttpReply reply = send(QStringLiteral("POST"), url(*_service), formOf(source));
        QCOMPARE(reply.status, 200);
        // Only the first 2000 characters are shown on failure, since some outputs run up to the
        // 65536-byte limit.
        QVERIFY2(QRegularExpression(expected).match(reply.output).hasMatch(), qPrintable(reply.output.left(2000)));
        if (!forbidden.isEmpty())
            QVERIFY2(!QRegularExpression(forbidden).match(reply.output).hasMatch(), qPrintable(reply.output));
        checkAnswersNormally(*_service);
    }

    void malformedRequestsAreRefusedWithAText_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("output");
        const QByteArray form = "application/x-www-form-urlencoded";
        QTest::newRow("no field") << "POST" << "/compile" << QByteArray("source=1") << form << 400 << "no field \"content\"";
        QTest::newRow("wrong type") << "POST" << "/compile" << formOf(hello) << QByteArray("text/plain") << 400
                                    << "takes a form";
        // Eight bytes of field name plus 1100000 bytes of value, which must be refused with 413
        // rather than 400.
        QTest::newRow("oversized") << "POST" << "/compile" << "content=" + QByteArray(1100000, 'a') << form << 413
                                   << "larger than";
        QTest::newRow("invalid UTF-8") << "POST" << "/compile" << QByteArray("content=print(%22%FF%22)") << form << 400
                                       << "not valid UTF-8";
        QTest::newRow("broken escape") << "POST" << "/compile" << QByteArray("content=%G0") << form << 400 << "malformed";
        // The 404 text must name the one route there is, POST /compile.
        QTest::newRow("nothing there") << "GET" << "/compile" << QByteArray() << QByteArray() << 404 << "POST /compile";
    }

    void malformedRequestsAreRefusedWithAText()
    {
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(int, status);
        QFETCH(QString, output);
        const HttpReply reply = send(method, url(*_service, path), body, contentType);
        QCOMPARE(reply.status, status);
        // Even refusals use the JSON reply with an "output" beginning "[ERROR] ", so the IDE can
        // show them like any other result.
        QVERIFY2(reply.output.startsWith(QStringLiteral("[ERROR] ")) && reply.output.contains(output), reply.body);
        QCOMPARE(reply.contentType, QByteArray("application/json; charset=utf-8"));
        checkAnswersNormally(*_service);
    }

    void clientsThatStallOrDripAreCutOff_data()
    {
        QTest::addColumn<bool>("drip");
        QTest::newRow("stalls mid-body") << false;
        QTest::newRow("drips one byte at a time") << true;
    }

    // Announces 100 body bytes but sends only "content=", 8 of them. A stalled client sends
    // nothing more and is dropped by the 2 s read timeout. A dripping one, at one byte per 500 ms,
    // would need 46 s for the other 92 bytes, so only the 4 s request deadline ends it.
    void clientsThatStallOrDripAreCutOff()
    {
        QFETCH(bool, drip);
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(_service->port()));
        QVERIFY(socket.waitForConnected(10000));
        socket.write("POST /compile HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                     "Content-Length: 100\r\n\r\ncontent=");
        // Each byte comes well within the read timeout (2 s); only the request's deadline (4 s) ends it.
        QTimer dripper;
        // The lambda captures the socket by reference; both live until the end of this function,
        // and the timer is declared after the socket, so it is destroyed first.
        connect(&dripper, &QTimer::timeout, &socket, [&socket] { socket.write("a"); });
        if (drip)
            dripper.start(500);
        QSignalSpy closed(&socket, &QTcpSocket::disconnected);
        QVERIFY(closed.wait(30000));
        // Only the dripping case must be told 408; a stalled client may just be disconnected.
        if (drip)
            QVERIFY2(socket.readAll().startsWith("HTTP/1.1 408"), "a dripping client is told why");
        checkAnswersNormally(*_service);
    }

    void everyRequestIsLoggedWithoutItsSource()
    {
        // "h3ll0" has as many bytes as "hello", so the [7 x i8] array still fits, and the marker
        // can be searched for in the log.
        const QByteArray marked = QByteArray(hello).replace("hello", "h3ll0");
        QCOMPARE(send(QStringLiteral("POST"), url(*_service), formOf(marked)).output, QStringLiteral("h3ll0\n"));
        QCOMPARE(send(QStringLiteral("GET"), url(*_service, QStringLiteral("/health")), {}, {}).status, 200);
        const QString log = _service->log();
        static const QRegularExpression line(
            QStringLiteral("\\n\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z POST /compile 200 \\d+ms in=\\d+ out=\\d+\\n"));
        QVERIFY2(line.match(log).hasMatch(), qPrintable(log));
        QVERIFY(log.contains(QStringLiteral("GET /health 200")));
        QVERIFY2(!log.contains(QStringLiteral("h3ll0")), "neither the source nor the output goes into the log");
    }

    void aFullServiceSaysWhenToComeBack()
    {
        // One job slot and no queue, so a second program while the first runs must be turned away
        // with 503.
        auto busy = startService({"--plain-http", "--jobs", "1", "--queue", "0", "--wall-limit", "4"});
        QVERIFY2(busy->isListening(), qPrintable(busy->log()));
        QNetworkAccessManager network;
        const std::unique_ptr<QNetworkReply> sleeper(start(network, QStringLiteral("POST"), url(*busy),
                                                           formOf(hostileProgram("sleeper.ll"))));
        // Polls the health route until the sleeper really occupies the slot, so the next request
        // cannot win the race for it.
        QTRY_VERIFY_WITH_TIMEOUT(send(QStringLiteral("GET"), url(*busy, QStringLiteral("/health")), {}, {})
                                     .body.contains("\"running\":1"),
                                 60000);
        const HttpReply refused = send(QStringLiteral("POST"), url(*busy), formOf(hello));
        QCOMPARE(refused.status, 503);
        QCOMPARE(refused.retryAfter, QByteArray("5"));
        QVERIFY2(refused.output.contains(QStringLiteral("busy")), refused.body);
        // The sleeper itself still gets a normal 200 once the 4 s wall limit stops it.
        QCOMPARE(finish(sleeper.get()).status, 200);
        checkAnswersNormally(*busy);
    }

    void sigtermFinishesTheJobsItHas()
    {
        // A 3 s wall limit lets the running job end on its own soon after SIGTERM.
        auto stopping = startService({"--plain-http", "--jobs", "1", "--wall-limit", "3"});
        QVERIFY2(stopping->isListening(), qPrintable(stopping->log()));
        QNetworkAccessManager network;
        const std::unique_ptr<QNetworkReply> sleeper(start(network, QStringLiteral("POST"), url(*stopping),
                                                           formOf(hostileProgram("sleeper.ll"))));
        QTRY_VERIFY_WITH_TIMEOUT(send(QStringLiteral("GET"), url(*stopping, QStringLiteral("/health")), {}, {})
                                     .body.contains("\"running\":1"),
                                 60000);
        // terminate() sends SIGTERM; the job already running must still be finished and answered
        // before the service exits.
        stopping->process().terminate();
        const HttpReply reply = finish(sleeper.get());
        QCOMPARE(reply.status, 200);
        QVERIFY2(reply.output.contains(QStringLiteral("wall-time limit of 3 s")), reply.body);
        // It may well have ended while the reply was awaited: wait on its state, not on a finish still to come.
        QTRY_COMPARE_WITH_TIMEOUT(stopping->process().state(), QProcess::NotRunning, 30000);
        // A normal exit with status 0, not a crash or a kill, is what ends a clean shutdown.
        QCOMPARE(stopping->process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(stopping->process().exitCode(), 0);
        // Status 0 means no HTTP answer at all, since nothing listens on that port any more.
        QCOMPARE(send(QStringLiteral("POST"), url(*stopping), formOf(hello)).status, 0);
    }

    void refusesToStartWhereProgramsCannotBeConfined_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("launch"); // what starts the service, before its own arguments
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("reason");
        const QString systemPath = qEnvironmentVariable("PATH");
        const QStringList service{QStringLiteral(QUILLON_COMPILE_SERVICE)};
        // A PATH holding only the tools folder, with the compiler script and no bwrap, leaves
        // nothing to find, and the refusal must name bwrap.
        QTest::newRow("no bwrap") << _tools.path() << service << QStringList() << "bwrap";
        // The host's hard limit is below what the flag asks: the sandbox cannot raise it.
        QTest::newRow("CPU limit over the host's")
            << systemPath << QStringList{"/usr/bin/prlimit", "--cpu=100:100", "--"} + service
            << QStringList{"--cpu-limit", "200"} << "limits of programs cannot be set";
        QTest::newRow("compile time over the host's")
            << systemPath << QStringList{"/usr/bin/prlimit", "--cpu=100:100", "--"} + service
            << QStringList{"--compile-time-limit", "200"} << "limits of the compile steps cannot be set";
    }

    void refusesToStartWhereProgramsCannotBeConfined()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, launch);
        QFETCH(QStringList, arguments);
        QFETCH(QString, reason);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PATH"), path);
        process.setProcessEnvironment(environment);
        // The first entry of launch is the program to start; the rest, if any, goes before the
        // service's own arguments.
        const QString program = launch.takeFirst();
        // --listen uses port 0 and the pass-through compiler, so the only reason left to fail is
        // the sandbox.
        process.start(program, launch + arguments + QStringList{"--plain-http", "--listen", "127.0.0.1:0", "--compiler", _compiler});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 1);
        const QString said = QString::fromUtf8(process.readAllStandardError());
        QVERIFY2(said.contains(QStringLiteral("Cannot create the sandbox")) && said.contains(reason), qPrintable(said));
        // The refusal must come before the service ever listens, so no request could be served
        // unconfined.
        QVERIFY2(!said.contains(QStringLiteral("listening")), qPrintable(said));
    }

    void servesHttpsWithTheGivenCertificate()
    {
        // The certificate and key are expected in the tools folder as certificate.pem and key.pem;
        // a host where they cannot be made skips the test.
        const TestCertificate made = makeTrustedLoopbackCertificate(_tools.path());
        if (!made.error.isEmpty())
            QSKIP(qPrintable(made.error));
        // Without --plain-http the service serves HTTPS with the given certificate and key.
        auto secure = startService({"--cert", _tools.filePath(QStringLiteral("certificate.pem")), "--key",
                                    _tools.filePath(QStringLiteral("key.pem"))});
        QVERIFY2(secure->isListening(), qPrintable(secure->log()));
        const HttpReply reply = send(QStringLiteral("POST"), QUrl(QStringLiteral("https://127.0.0.1:%1/compile").arg(secure->port())),
                                     formOf(hello));
        // The network error text is shown on failure, which tells a TLS problem apart from a wrong
        // answer.
        QVERIFY2(reply.status == 200, qPrintable(reply.error));
        QCOMPARE(reply.output, QStringLiteral("hello\n"));
    }

    void aWithdrawnRequestFreesItsSlotAtOnce()
    {
        const TestCertificate made = makeTrustedLoopbackCertificate(_tools.path());
        if (!made.error.isEmpty())
            QSKIP(qPrintable(made.error));
        // Without the watch on the client, the slot would stay taken until these limits.
        auto secure = startService({"--cert", _tools.filePath(QStringLiteral("certificate.pem")), "--key",
                                    _tools.filePath(QStringLiteral("key.pem")), "--jobs", "1", "--wall-limit", "120"});
        QVERIFY2(secure->isListening(), qPrintable(secure->log()));
        const QString base = QStringLiteral("https://127.0.0.1:%1").arg(secure->port());
        const auto running = [&] { return send(QStringLiteral("GET"), QUrl(base + "/health"), {}, {}).body; };
        QNetworkAccessManager network;
        const std::unique_ptr<QNetworkReply> sleeper(
            start(network, QStringLiteral("POST"), QUrl(base + "/compile"), formOf(hostileProgram("sleeper.ll"))));
        QTRY_VERIFY_WITH_TIMEOUT(running().contains("\"running\":1"), 60000);
        // abort() drops the connection while the sleeper still runs; the service must notice, stop
        // the job and free the slot.
        sleeper->abort();
        QTRY_VERIFY_WITH_TIMEOUT(running().contains("\"running\":0"), 30000);
        // A withdrawn request is logged with status 499.
        QTRY_VERIFY2(secure->log().contains(QStringLiteral("POST /compile 499 ")), qPrintable(secure->log()));
        // With one slot, this request can only run if the aborted job really freed it.
        const HttpReply next = send(QStringLiteral("POST"), QUrl(base + "/compile"), formOf(hello));
        QCOMPARE(next.output, QStringLiteral("hello\n"));
    }
};

QTEST_GUILESS_MAIN(CompileServiceTest)
#include "tst_compile_service.moc"

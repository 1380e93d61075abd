#include "env_guard.h"
#include "fake_tools.h"
#include "features/tiger/brindle_remote.h"
#include "features/tiger/remote_source.h"
#include "model/project_service.h"
#include "output/file_utils.h"
#include "prefs/shared_prefs_handler.h"
#include "tls_test_server.h"
#include "test_settings.h"

#include <QCoro/QCoroTask>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <sys/stat.h>

// Registered so Delivery can be a column type in the data-driven slow-reply cases.
Q_DECLARE_METATYPE(TlsTestServer::Delivery)

class RemoteCompileTest : public QObject {
    Q_OBJECT

public:
    // Qt Test calls this before the application object exists, so settings isolation is in place
    // before any case reads or writes preferences.
    static void initMain() { test_settings::isolate(); }

private:
    QTemporaryDir _certificateDir;
    std::unique_ptr<TlsTestServer> _server;
    QTemporaryDir _projectDir;
    std::shared_ptr<Project> _project;
    // Optional so it can be emplaced in initTestCase once the server's port is known, and reset in
    // cleanupTestCase.
    std::optional<EnvGuard> _env;

    QString root() const { return _project->getRootNode().getPath(); }
    QString source() const { return root() + "/main.tig"; }
    QString output() const { return readText(file_utils::outputFilePath(root())); }
    // Blocks the test until the remote run completes. The limit is handed to BrindleRemote and
    // defaults to 60 s, so only the slow-reply cases shorten it.
    RunResult run(const QStringList& arguments, std::chrono::milliseconds limit = std::chrono::seconds(60))
    {
        return QCoro::waitFor(BrindleRemote(limit).execute(root(), arguments));
    }

private slots:
    void initTestCase()
    {
        // A certificate that cannot be made skips the whole suite instead of failing it.
        const TestCertificate made = makeTrustedLoopbackCertificate(_certificateDir.path());
        if (!made.error.isEmpty())
            QSKIP(qPrintable(made.error));
        _server = std::make_unique<TlsTestServer>(made.certificate, made.key);
        QVERIFY(_server->listen(QHostAddress::LocalHost));
        _env.emplace();
        _env->set("QUILLON_REMOTE_COMPILE_URL", QString("https://127.0.0.1:%1/compile").arg(_server->serverPort()).toUtf8());
        _project = ProjectService().load(_projectDir.path());
        writeText(source(), "let var a := 1 in a end");
    }

    void cleanupTestCase() { _env.reset(); }

    void sendsTheSourceAsAFormPost()
    {
        _server->setReply({200, "application/json; charset=utf-8", R"({"output":"1\n","exit":0})"});
        // A second path is passed, but the expected body holds only main.tig's text, so only the
        // first path is read and sent.
        const RunResult result = run({source(), root() + "/not-read.tig"});
        QVERIFY2(result.succeeded, qPrintable(result.error));
        // The source is form-encoded: each space becomes '+', and the ':' and '=' of ':=' become
        // %3A and %3D.
        QCOMPARE(_server->requestBody(), QByteArray("content=let+var+a+%3A%3D+1+in+a+end"));
        QVERIFY2(_server->requestHead().startsWith("POST /compile HTTP/1.1\r\n"), _server->requestHead());
        QVERIFY2(_server->requestHead().contains("\r\nContent-Type: application/x-www-form-urlencoded; charset=utf-8\r\n"),
                 _server->requestHead());
        QCOMPARE(output(), QString("1\n"));
    }

    void formBodyEncodesEveryByte()
    {
        // Unreserved characters pass unchanged and the space becomes '+'. '+', '&', '=' and the
        // newline are percent-escaped, and é goes out as its two UTF-8 bytes, %C3%A9.
        QCOMPARE(BrindleRemote::formBody(QString::fromUtf8("aZ09-._~ +&=\né")),
                 QByteArray("content=aZ09-._~+%2B%26%3D%0A%C3%A9"));
    }

    void replyIsDecodedAndShown_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        // Built from a UTF-8 literal, so the body holds multi-byte characters that a single-byte
        // decoding would garble.
        const QByteArray utf8Body = QString::fromUtf8(R"({"output":"héllo ✓"})").toUtf8();
        QTest::newRow("utf-8 named") << 200 << QByteArray("application/json; charset=utf-8") << utf8Body
                                     << QString::fromUtf8("héllo ✓");
        QTest::newRow("no charset means utf-8") << 200 << QByteArray("application/json") << utf8Body
                                                << QString::fromUtf8("héllo ✓");
        // The same word in single-byte form is not valid UTF-8, so a pass shows the named charset
        // is the one used.
        QTest::newRow("iso-8859-1 named") << 200 << QByteArray("application/json; charset=ISO-8859-1")
                                          << QByteArray("{\"output\":\"h\xE9llo\"}") << QString::fromUtf8("héllo");
        // Together with the "previous" text written before each row, this shows an empty output
        // replaces the old file contents.
        QTest::newRow("empty output empties the file")
            << 200 << QByteArray("application/json") << QByteArray(R"({"output":""})") << "";
    }

    void replyIsDecodedAndShown()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        // Seeded so every row proves the output file is rewritten, not left over from an earlier
        // case.
        file_utils::writeOutput("previous", root());
        _server->setReply({status, contentType, body});
        const RunResult result = run({source()});
        QVERIFY2(result.succeeded, qPrintable(result.error));
        QCOMPARE(output(), expected);
    }

    void badReplyIsReported_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expectedStart");
        QTest::newRow("no output member") << QByteArray(R"({"result":"x"})")
                                          << "[ERROR] The compile service's reply has no text \"output\".";
        QTest::newRow("output not a text") << QByteArray(R"({"output":42})")
                                           << "[ERROR] The compile service's reply has no text \"output\".";
        QTest::newRow("not json") << QByteArray("<html>Bad gateway</html>")
                                  << "[ERROR] The compile service's reply (HTTP 200) is not JSON";
        QTest::newRow("json array") << QByteArray(R"(["output"])")
                                    << "[ERROR] The compile service's reply (HTTP 200) is not a JSON object.";
    }

    void badReplyIsReported()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, expectedStart);
        _server->setReply({200, "application/json", body});
        QVERIFY(!run({source()}).succeeded);
        // Only the start is compared, because some reports add detail after it.
        QVERIFY2(output().startsWith(expectedStart), qPrintable(output()));
    }

    // The lines of a run the service calls failed are error lines, so the places they name are
    // marked in the editor even without a tag of their own.
    void failedRemoteRunGivesErrorLines_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("exitCode"); // 0: none
        // Untagged service lines gain an [ERROR] tag, an already tagged line keeps its own, and
        // blank lines stay blank. A closing line names the HTTP status.
        QTest::newRow("error status")
            << 500 << QByteArray(R"({"output":"main.tig:4.9-12: type mismatch\n\n[WARNING] tagged stays\n"})")
            << "[ERROR] main.tig:4.9-12: type mismatch\n\n[WARNING] tagged stays\n"
               "[ERROR] The compile service reports a failed run (HTTP 500).\n"
            << 0;
        // A 200 reply with exit 1 still fails the run. The last service line had no newline and
        // gains one, and the exit code reaches the result.
        QTest::newRow("non-zero exit")
            << 200 << QByteArray(R"({"output":"main.tig:2.1-3: syntax error","exit":1})")
            << "[ERROR] main.tig:2.1-3: syntax error\n[ERROR] The compile service reports a failed run (exit code 1).\n"
            << 1;
    }

    void failedRemoteRunGivesErrorLines()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        QFETCH(int, exitCode);
        _server->setReply({status, "application/json", body});
        const RunResult result = run({source()});
        QVERIFY(!result.succeeded);
        // The data uses 0 for "no exit code", because value_or turns an absent code into 0.
        QCOMPARE(result.exitCode.value_or(0), exitCode);
        QCOMPARE(output(), expected);
    }

    // The limit bounds the whole request, and a reply must arrive whole to count.
    void slowOrBrokenRepliesFailTheRun_data()
    {
        QTest::addColumn<TlsTestServer::Delivery>("delivery");
        QTest::addColumn<QString>("expectedStart");
        QTest::addColumn<QString>("expectedEnd");
        // The port between start and end varies, so only the ends are compared. Both timing rows
        // end with the 300 ms limit that run() is given, printed as 0.3 s.
        QTest::newRow("silent") << TlsTestServer::Delivery::silent << "[ERROR] The compile service at https://127.0.0.1:"
                                << "did not answer within 0.3 s.\n";
        // At one byte per 50 ms, the 300 ms limit lets about six bytes through, far short of the
        // padded body. The run still counts as not answering.
        QTest::newRow("trickling a byte every 50 ms")
            << TlsTestServer::Delivery::trickle << "[ERROR] The compile service at https://127.0.0.1:"
            << "did not answer within 0.3 s.\n";
        QTest::newRow("shorter than announced")
            << TlsTestServer::Delivery::cutShort << "[ERROR] The compile service's reply was cut short: " << "\n";
        QTest::newRow("dropped after the head")
            << TlsTestServer::Delivery::resetAfterHead << "[ERROR] The compile service's reply was cut short: " << "\n";
    }

    void slowOrBrokenRepliesFailTheRun()
    {
        QFETCH(TlsTestServer::Delivery, delivery);
        QFETCH(QString, expectedStart);
        QFETCH(QString, expectedEnd);
        // Valid JSON all along: a reply cut anywhere after it must still fail.
        _server->setReply({200, "application/json", R"({"output":"should not be shown"})" + QByteArray(30, ' '), delivery});
        // 300 ms instead of the 60 s default keeps the silent and trickling rows quick.
        const RunResult result = run({source()}, std::chrono::milliseconds(300));
        QVERIFY(!result.succeeded);
        QVERIFY2(output().startsWith(expectedStart) && output().endsWith(expectedEnd), qPrintable(output()));
    }

    void unusableAddressIsRefusedBeforeSending_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("expectedStart");
        // The server's own port behind plain http, so a refused request shows only as an unchanged
        // request count.
        const QString clearText = QString("http://127.0.0.1:%1/compile").arg(_server->serverPort());
        QTest::newRow("clear text") << clearText
                                    << "[ERROR] The compile service address " + clearText + " is not an https address";
        // An empty QString as the stored address, with the environment variable also emptied in
        // the test.
        QTest::newRow("emptied setting") << QString() << QStringLiteral("[ERROR] No compile service is set");
    }

    void unusableAddressIsRefusedBeforeSending()
    {
        QFETCH(QString, address);
        QFETCH(QString, expectedStart);
        EnvGuard env;
        // With the variable from initTestCase emptied, the preference set next is the address the
        // client uses, as the expected messages show.
        env.set("QUILLON_REMOTE_COMPILE_URL", QByteArray());
        shared_prefs_handler::setRemoteCompileUrl(address);
        const int requestsBefore = _server->requestCount();
        QVERIFY(!run({source()}).succeeded);
        QVERIFY2(output().startsWith(expectedStart), qPrintable(output()));
        // No request reached the server, so the address was refused before anything was sent.
        QCOMPARE(_server->requestCount(), requestsBefore);
    }

    void stoppedRequestIsReported()
    {
        // Silent delivery keeps the request open, so the cancel lands while it is in flight.
        _server->setReply({200, "application/json", {}, TlsTestServer::Delivery::silent});
        const int requestsBefore = _server->requestCount();
        auto cancel = std::make_shared<CancelToken>();
        const BrindleRemote remote;
        std::optional<RunResult> result;
        // Started without waiting, so the test can cancel while the coroutine is pending. The
        // lambda writes into result by reference, and QTRY keeps the event loop turning until it
        // is set.
        QCoro::connect(remote.execute(root(), {source()}, cancel), this, [&](RunResult finished) { result = finished; });
        // Cancelling only after the server has counted the request proves that a request already
        // sent can be stopped.
        QTRY_COMPARE(_server->requestCount(), requestsBefore + 1);
        cancel->cancel();
        QTRY_VERIFY(result.has_value());
        QVERIFY(!result->succeeded);
        // A stopped run writes one warning line and nothing else, not an error.
        QCOMPARE(output(), QString("[WARNING] Run stopped.\n"));
    }

    void unreachableOrUntrustedServiceIsReported_data()
    {
        QTest::addColumn<QString>("url");
        // Port 1 on loopback stands for an address with nothing listening, so the connection is
        // refused.
        QTest::newRow("nothing listening") << "https://127.0.0.1:1/compile";
        // The certificate names 127.0.0.1 only: checking stays on, so another name fails.
        QTest::newRow("certificate for another name") << QString("https://localhost:%1/compile").arg(_server->serverPort());
    }

    void unreachableOrUntrustedServiceIsReported()
    {
        QFETCH(QString, url);
        EnvGuard env;
        env.set("QUILLON_REMOTE_COMPILE_URL", url.toUtf8());
        _server->setReply({200, "application/json", R"({"output":"should not be shown"})"});
        QVERIFY(!run({source()}).succeeded);
        // Both rows expect the same message start naming the URL, whether the connection or the
        // certificate check failed.
        QVERIFY2(output().startsWith("[ERROR] Cannot reach the compile service at " + url), qPrintable(output()));
    }

    // Sources the file tree can offer as easily as a Tiger file: none may hang the run, grow
    // without bound, or reach the service.
    void unusableSourceIsReported_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expectedStart"); // SOURCE stands for the path that was given
        QTest::newRow("no source") << "none" << "[ERROR] No Tiger source file was given";
        QTest::newRow("missing file") << "missing" << "[ERROR] Cannot read the source file SOURCE: ";
        QTest::newRow("not utf-8") << "not-utf-8" << "[ERROR] The source file SOURCE is not valid UTF-8 text.";
        QTest::newRow("a FIFO no one writes") << "fifo" << "[ERROR] Cannot send SOURCE: only regular files are sent";
        // A character device path used as given. It never ends, so reading it whole would never
        // finish.
        QTest::newRow("an endless device") << "/dev/zero" << "[ERROR] Cannot send SOURCE: only regular files are sent";
        // sizeLimit + 1 bytes, the smallest file over the limit.
        QTest::newRow("one byte over 1 MB") << "too-large" << "[ERROR] The source file SOURCE is larger than 1 MB";
    }

    void unusableSourceIsReported()
    {
        QFETCH(QString, kind);
        QFETCH(QString, expectedStart);
        QTemporaryDir sources;
        QString path = sources.filePath("source.tig");
        if (kind == "not-utf-8" || kind == "too-large") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Only the not-utf-8 and too-large rows write the file. The missing row leaves it
            // absent on purpose.
            file.write(kind == "too-large" ? QByteArray(remote_source::sizeLimit + 1, 'a')
                                           : QByteArray("print(\"\xFF\xFE\")"));
        } else if (kind == "fifo") {
            // Opening a FIFO with no writer for reading would block, so this row expects a refusal
            // rather than a hang.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind.startsWith('/')) {
            path = kind;
        }
        const QStringList arguments = kind == "none" ? QStringList() : QStringList{path};
        const int requestsBefore = _server->requestCount();
        QVERIFY(!run(arguments).succeeded);
        // replace changes expectedStart in place, swapping the SOURCE marker for the path this row
        // actually used.
        QVERIFY2(output().startsWith(expectedStart.replace("SOURCE", path)), qPrintable(output()));
        QCOMPARE(_server->requestCount(), requestsBefore);
    }
};

QTEST_GUILESS_MAIN(RemoteCompileTest)
#include "tst_remote_compile.moc"

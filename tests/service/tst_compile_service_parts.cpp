/*
 * Tests the service's parts that need no process or network: finding a field in a form body,
 * recognising the form content type, strict UTF-8 checking and repair, JSON replies, the text
 * shown for rejected programs and for each way a run ends, and option parsing. Each test calls one
 * function with values built by hand and compares the whole result, so the texts asserted here are
 * the exact texts the IDE receives. Nothing is shared between the test functions.
 */
#include "form_body.h"
#include "json_reply.h"
#include "program_report.h"
#include "service_options.h"
#include "utf8_text.h"

#include <QTest>

#include <csignal>

Q_DECLARE_METATYPE(std::string)

// The service's pure parts: reading the form, keeping the reply valid JSON, and the text the
// output pane gets for each way a job can end.
class CompileServicePartsTest : public QObject {
    Q_OBJECT

private slots:
    // Values are percent-decoded with "+" as a space. When the name repeats the first value wins,
    // "content" without "=" counts as found and empty, a longer name like "contents" does not
    // match, and a cut or non-hex escape makes the field not found.
    void formFieldIsFound_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("the IDE's encoding") << QByteArray("content=let+var+a+%3A%3D+1+in+a+end") << true
                                            << QByteArray("let var a := 1 in a end");
        QTest::newRow("among other fields") << QByteArray("x=1&content=%C3%A9&content=second") << true
                                            << QByteArray("\xC3\xA9");
        QTest::newRow("empty source") << QByteArray("content=") << true << QByteArray();
        QTest::newRow("no value at all") << QByteArray("content") << true << QByteArray();
        QTest::newRow("missing") << QByteArray("contents=1") << false << QByteArray();
        QTest::newRow("empty body") << QByteArray() << false << QByteArray();
        QTest::newRow("cut escape") << QByteArray("content=ab%4") << false << QByteArray();
        QTest::newRow("bad escape") << QByteArray("content=%zz") << false << QByteArray();
    }

    void formFieldIsFound()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, found);
        QFETCH(QByteArray, value);
        const form_body::Field field = form_body::find(body.toStdString(), "content");
        QCOMPARE(field.value.has_value(), found);
        if (found)
            QCOMPARE(QByteArray::fromStdString(*field.value), value);
        else
            QVERIFY(!field.problem.empty());
    }

    // Matching ignores letter case and leading spaces, and allows parameters after ";", but the
    // whole type must match, so a trailing "x" is refused.
    void formTypeIsRecognised()
    {
        QVERIFY(form_body::isFormType("application/x-www-form-urlencoded; charset=utf-8"));
        QVERIFY(form_body::isFormType(" Application/X-WWW-Form-Urlencoded"));
        QVERIFY(!form_body::isFormType("multipart/form-data; boundary=x"));
        QVERIFY(!form_body::isFormType("application/x-www-form-urlencodedx"));
        QVERIFY(!form_body::isFormType(""));
    }

    void utf8IsCheckedStrictly_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valid");
        QTest::newRow("ascii and accents") << QByteArray("print(\"h\xC3\xA9llo \xE2\x9C\x93\")") << true;
        QTest::newRow("four-byte") << QByteArray("\xF0\x9F\x90\xAF") << true;
        QTest::newRow("lone continuation") << QByteArray("a\x80") << false;
        // C0 AF encodes "/" in two bytes where one is enough; ED A0 80 is U+D800; F4 90 80 80 is
        // U+110000; E9 alone is Latin-1 "é".
        QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << false;
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << false;
        QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false;
        QTest::newRow("cut sequence") << QByteArray("\xE2\x9C") << false;
        QTest::newRow("latin-1") << QByteArray("h\xE9llo") << false;
    }

    void utf8IsCheckedStrictly()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, valid);
        QCOMPARE(utf8_text::isValid(bytes.toStdString()), valid);
        // Whatever the input, the repaired text must pass the strict check, valid or not.
        QVERIFY(utf8_text::isValid(utf8_text::repaired(bytes.toStdString())));
    }

    void replyIsJsonWhateverTheProgramPrinted()
    {
        const std::string reply = json_reply::withOutput(std::string("a\"b\\c\n\t\x01 \xFF\xC3\xA9", 12));
        QCOMPARE(QByteArray::fromStdString(reply), QByteArray("{\"output\":\"a\\\"b\\\\c\\n\\t\\u0001 \xEF\xBF\xBD\xC3\xA9\"}"));
    }

    void rejectedProgramsGiveErrorLinesWithPlaces()
    {
        const std::string text = program_report::rejected("main.tig:3.5: error: expected int, found string\n"
                                                          "main.tig:4.1-7: error: undeclared variable x\n"
                                                          "main.tig:5.2-6.3: error: unterminated string\n"
                                                          "something else\n");
        // "error: " is dropped after each place and every line is prefixed with "[ERROR] "; a line
        // without a place is kept as it is, still prefixed.
        QCOMPARE(QString::fromStdString(text), QStringLiteral("[ERROR] main.tig:3.5: expected int, found string\n"
                                                              "[ERROR] main.tig:4.1-7: undeclared variable x\n"
                                                              "[ERROR] main.tig:5.2-6.3: unterminated string\n"
                                                              "[ERROR] something else\n"));
    }

    // The default ProgramLimits give the numbers in these texts: 5 s of CPU, 10 s of wall time,
    // 1048576 bytes of output and 256 MB of memory. Printed output without a final newline gets
    // one. Stderr is shown plain on success and with "[ERROR] " otherwise, and is left out
    // entirely when the run was killed for wall time or output.
    void endingsAreReported_data()
    {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("wall");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<double>("cpu");
        QTest::addColumn<long>("residentKiB");
        QTest::addColumn<QString>("expected");
        const QString printed = QStringLiteral("partial");
        QTest::newRow("success with print_err") << 0 << 0 << false << false << 0.1 << 1000L
                                                << QStringLiteral("partial\nto stderr\n");
        QTest::newRow("runtime error") << 1 << 0 << false << false << 0.1 << 1000L
                                       << QStringLiteral("partial\n[ERROR] to stderr\n[ERROR] The program ended with exit status 1.\n");
        // Exit code 139 is read as 128 + 11, i.e. signal 11, and reported as a signal rather than
        // an exit status.
        QTest::newRow("crash reported by the sandbox as 128 + signal")
            << 139 << 0 << false << false << 0.1 << 1000L
            << QStringLiteral("partial\n[ERROR] to stderr\n[ERROR] The program was stopped by signal 11 (Segmentation fault).\n");
        // The same 139 with 250000 KiB resident adds the out-of-memory line before the signal
        // line, while 1000 KiB above did not.
        QTest::newRow("memory limit") << 139 << 0 << false << false << 0.1 << 250000L
                                      << QStringLiteral("partial\n[ERROR] to stderr\n[ERROR] The program ran out of memory "
                                                        "(limit 256 MB).\n[ERROR] The program was stopped by signal 11 "
                                                        "(Segmentation fault).\n");
        // 128 + SIGXCPU gives the CPU-limit message instead of a signal or exit status line.
        QTest::newRow("cpu limit") << 128 + SIGXCPU << 0 << false << false << 5.0 << 1000L
                                   << QStringLiteral("partial\n[ERROR] to stderr\n[ERROR] The program used more than the "
                                                     "CPU-time limit of 5 s and was stopped.\n");
        QTest::newRow("wall limit") << -1 << SIGKILL << true << false << 0.0 << 1000L
                                    << QStringLiteral("partial\n[ERROR] The program ran longer than the wall-time limit "
                                                      "of 10 s and was stopped.\n");
        QTest::newRow("output cut") << -1 << SIGKILL << false << true << 0.1 << 1000L
                                    << QStringLiteral("partial\n[WARNING] The output was cut at the limit of 1048576 "
                                                      "bytes; the program was stopped.\n");
    }

    void endingsAreReported()
    {
        QFETCH(int, exitCode);
        QFETCH(int, signal);
        QFETCH(bool, wall);
        QFETCH(bool, cut);
        QFETCH(double, cpu);
        QFETCH(long, residentKiB);
        QFETCH(QString, expected);
        // Fields this test does not set keep their defaults, and the same printed output and
        // stderr are used for every row.
        RunOutcome outcome;
        outcome.exitCode = exitCode;
        outcome.signal = signal;
        outcome.wallTimeExceeded = wall;
        outcome.stdoutCut = cut;
        outcome.cpuSeconds = cpu;
        outcome.maxResidentKiB = residentKiB;
        outcome.out = "partial";
        outcome.err = "to stderr\n";
        QCOMPARE(QString::fromStdString(program_report::ran(outcome, ProgramLimits())), expected);
    }

    void optionsAreCheckedBeforeStarting_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        // The expected error is a fragment of the message; an empty one means parsing must succeed
        // and give this host and port.
        QTest::newRow("https needs a key") << QStringList{"--cert", "c.pem"} << QStringLiteral("HTTPS needs") << QString() << 0;
        // With a certificate and key the default is HTTPS on every address at 8443, while plain
        // HTTP defaults to loopback at 8080.
        QTest::newRow("https everywhere by default") << QStringList{"--cert", "c.pem", "--key", "k.pem"} << QString()
                                                     << QStringLiteral("0.0.0.0") << 8443;
        QTest::newRow("plain http on loopback by default") << QStringList{"--plain-http"} << QString()
                                                           << QStringLiteral("127.0.0.1") << 8080;
        // The brackets around an IPv6 host are removed, so "[::]:9000" gives host "::" and port
        // 9000.
        QTest::newRow("plain http where told") << QStringList{"--plain-http", "--listen=[::]:9000"} << QString()
                                               << QStringLiteral("::") << 9000;
        QTest::newRow("plain http with a key") << QStringList{"--plain-http", "--key", "k.pem"}
                                               << QStringLiteral("does not take") << QString() << 0;
        QTest::newRow("unknown option") << QStringList{"--plain-http", "--fast"} << QStringLiteral("unknown option")
                                        << QString() << 0;
        QTest::newRow("bad number") << QStringList{"--plain-http", "--jobs", "0"} << QStringLiteral("invalid value")
                                    << QString() << 0;
        QTest::newRow("memory past any address space") << QStringList{"--plain-http", "--memory-limit", "18000000000000"}
                                                       << QStringLiteral("invalid value") << QString() << 0;
        // 70000 is above the largest TCP port, 65535.
        QTest::newRow("bad port") << QStringList{"--plain-http", "--listen", "localhost:70000"}
                                  << QStringLiteral("invalid value") << QString() << 0;
    }

    void optionsAreCheckedBeforeStarting()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        QFETCH(QString, host);
        QFETCH(int, port);
        // All strings are stored first and pointers taken afterwards, since adding to storage
        // later could move them and leave argv dangling.
        std::vector<std::string> storage{"quillon-compile-service"};
        for (const QString& argument : arguments)
            storage.push_back(argument.toStdString());
        std::vector<const char*> argv;
        for (const std::string& argument : storage)
            argv.push_back(argument.c_str());
        // The third argument is the folder the default compiler is looked up in, so a successful
        // parse gives "/opt/q/quillon-tigerc".
        const ParsedOptions parsed = service_options::parse(static_cast<int>(argv.size()), argv.data(), "/opt/q");
        // contains() on an empty fragment is always true, so the emptiness check is what makes an
        // unexpected error fail a row that expects success.
        QVERIFY2(QString::fromStdString(parsed.error).contains(error) && (error.isEmpty() == parsed.error.empty()),
                 parsed.error.c_str());
        if (error.isEmpty()) {
            QCOMPARE(QString::fromStdString(parsed.options.host), host);
            QCOMPARE(parsed.options.port, port);
            QCOMPARE(parsed.options.compilerPath, std::string("/opt/q/quillon-tigerc"));
        }
    }
};

QTEST_GUILESS_MAIN(CompileServicePartsTest)
#include "tst_compile_service_parts.moc"

/*
 * Runs the real command-line tool's "tokens" subcommand as a child process and checks what it
 * prints. The first pair of test functions feeds grammar names and reference inputs, and compares
 * standard output byte for byte with a ".tokens" file stored beside each input. The second pair
 * gives bad arguments and checks the exit code, an empty standard output and a fragment of the
 * error text. Both go through runCli, which always prefixes "tokens" and gathers exit code, stdout
 * and stderr into a Result.
 */
#include <QFile>
#include <QProcess>
#include <QTest>

// The token dump is the engine's contract with the outside, so the command itself is run.
class TestTokensCommand : public QObject {
    Q_OBJECT

private slots:
    void printsTheReferenceDump_data();
    void printsTheReferenceDump();
    void refusesBadArguments_data();
    void refusesBadArguments();
};

namespace {

// Everything one run of the tool leaves behind, read only after the process has finished.
struct Result {
    int exitCode;
    QByteArray out;
    QByteArray err;
};

// Starts the tool with "tokens" ahead of the given arguments and blocks until it exits, so the
// outputs read afterwards are complete. A run that takes longer than 60 s, or fails to start,
// aborts the whole test binary through qFatal instead of failing one row.
Result runCli(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(QUILLON_CLI), QStringList{QStringLiteral("tokens")} + arguments);
    if (!process.waitForFinished(60'000))
        qFatal("quillon-cli did not finish: %s", qPrintable(process.errorString()));
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// Builds a path under the reference folder whose location is fixed at build time, e.g.
// "tiger/queens.tig" gives HIGHLIGHT_REFERENCES followed by "/tiger/queens.tig".
QString reference(const QString& name)
{
    return QStringLiteral(HIGHLIGHT_REFERENCES "/") + name;
}

} // namespace

void TestTokensCommand::printsTheReferenceDump_data()
{
    QTest::addColumn<QString>("grammar");
    QTest::addColumn<QString>("input");

    QTest::newRow("tiger") << "tiger" << reference(QStringLiteral("tiger/queens.tig"));
    // Passes "tig" rather than "tiger", so the tool must resolve the alias to the same grammar and
    // still print the stored dump.
    QTest::newRow("tiger by its alias") << "tig" << reference(QStringLiteral("tiger/strings.tig"));
    QTest::newRow("java") << "java" << reference(QStringLiteral("java/declarations.java"));
}

void TestTokensCommand::printsTheReferenceDump()
{
    QFETCH(QString, grammar);
    QFETCH(QString, input);

    // The expected dump is the input's path with ".tokens" appended, e.g. "queens.tig.tokens"; a
    // missing file fails the row before the tool is even run.
    QFile expected(input + QStringLiteral(".tokens"));
    QVERIFY2(expected.open(QIODevice::ReadOnly), qPrintable(expected.errorString()));
    const Result result = runCli({QStringLiteral("--grammar"), grammar, input});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, expected.readAll());
}

void TestTokensCommand::refusesBadArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    const QString file = reference(QStringLiteral("tiger/queens.tig"));
    // A usage error (unknown grammar or no --grammar option) is expected to exit with 2, while an
    // unreadable input file exits with 1, so the two failure kinds can be told apart.
    QTest::newRow("unknown grammar") << QStringList{"--grammar", "cobol", file} << 2 << "unknown grammar \"cobol\"";
    QTest::newRow("no grammar option") << QStringList{file} << 2 << "usage: quillon-cli tokens";
    QTest::newRow("missing file") << QStringList{"--grammar", "java", "/nonexistent/Main.java"} << 1
                                  << "cannot read /nonexistent/Main.java: No such file or directory";
}

void TestTokensCommand::refusesBadArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);

    const Result result = runCli(arguments);
    QCOMPARE(result.exitCode, exitCode);
    // Refusals must print nothing on standard output; the message is looked for on standard error
    // only, and is shown in full when it does not match.
    QVERIFY(result.out.isEmpty());
    QVERIFY2(QString::fromUtf8(result.err).contains(message), result.err.constData());
}

QTEST_GUILESS_MAIN(TestTokensCommand)
#include "test_tokens_command.moc"

/*
 * Feeds the highlighting engine input that no grammar expects and checks the runs that
 * highlightText returns. The inputs are over-long lines, a search that exhausts the match limit,
 * and random or malformed text. classesAt finds the run covering one text position and returns its
 * classes, so each check reads the classes of a single token; lineOfLength builds the over-long
 * lines. Text after the troublesome stretch must still get its usual classes, and for any input
 * the runs must tile the whole text with no gap or overlap.
 */
#include "grammars.h"
#include "highlighted_text.h"

#include <QRandomGenerator>
#include <QTest>

// Input no grammar was written for must neither hang nor crash the engine, and text after the
// troublesome stretch must be highlighted as usual.
class TestEngineRobustness : public QObject {
    Q_OBJECT

private slots:
    void overLongLineKeepsTheColourAroundIt_data();
    void overLongLineKeepsTheColourAroundIt();
    void searchOverTheMatchLimitLeavesOnlyItsLine();
    void anyTextIsCoveredByRuns_data();
    void anyTextIsCoveredByRuns();
};

namespace {

// The classes at the first occurrence of `needle` at or after `from`.
QStringList classesAt(const HighlightedText& highlighted, const QString& text, const QString& needle, qsizetype from = 0)
{
    // Runs are half-open, so a run holds position p when start <= p < end. A position that no run
    // holds stops the test through qFatal.
    const qsizetype position = text.indexOf(needle, from);
    for (const HighlightRun& run : highlighted.runs)
        if (run.start <= position && position < run.end)
            return highlighted.classesOf(run);
    qFatal("no run holds position %lld", static_cast<long long>(position));
}

// A line of exactly `length` characters made of cheap tokens and ending in "int".
QString lineOfLength(qsizetype length, QChar filler = u'(')
{
    // The filler supplies length - 4 characters and " int" adds four more. For example,
    // lineOfLength(10) is six '(' followed by " int", ten characters in all.
    return QString(length - 4, filler) + QStringLiteral(" int");
}

} // namespace

void TestEngineRobustness::overLongLineKeepsTheColourAroundIt_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("longLine");
    QTest::addColumn<QStringList>("classesOnTheLine");

    const QStringList type{QStringLiteral("type")};
    const QStringList comment{QStringLiteral("comment")};
    // A line of exactly 10,000 characters is still highlighted, while one of 10,001 gets no
    // classes. Inside an open block comment, even a 20,000-character line keeps the comment class.
    // 9,000 copies of a three-byte UTF-8 character make 27,000 bytes but still count as under the
    // bound.
    QTest::newRow("at the bound: highlighted") << "" << lineOfLength(10'000) << type;
    QTest::newRow("one over the bound: plain") << "" << lineOfLength(10'001) << QStringList{};
    QTest::newRow("inside a comment: comment") << "/*\n" << lineOfLength(20'000) + QStringLiteral("*/") << comment;
    QTest::newRow("counted in characters, not bytes") << "" << lineOfLength(9'000, QChar(0x2192)) << type;
}

void TestEngineRobustness::overLongLineKeepsTheColourAroundIt()
{
    QFETCH(QString, before);
    QFETCH(QString, longLine);
    QFETCH(QStringList, classesOnTheLine);

    const QString text = before + longLine + QStringLiteral("\n*/ int x;\n");
    const HighlightedText highlighted = highlightText(javaGrammar(), text);

    // The before part never holds an int, so the first int is the one that ends the long line.
    QCOMPARE(classesAt(highlighted, text, QStringLiteral("int")), classesOnTheLine);
    QCOMPARE(classesAt(highlighted, text, QStringLiteral("int x")), QStringList{QStringLiteral("type")});
}

void TestEngineRobustness::searchOverTheMatchLimitLeavesOnlyItsLine()
{
    // Bare words make the method declaration pattern retry from every word across the whole run.
    QString words;
    // Each step adds three characters, so the loop stops at exactly 9,000 after 3,000 words. With
    // no line break, int b shares the words' line and goes plain, while int a and int c on their
    // own lines keep the type class.
    while (words.size() < 9'000)
        words += QStringLiteral("ab ");
    const QString text = QStringLiteral("int a;\n") + words + QStringLiteral("int b;\nint c;\n");

    const HighlightedText highlighted = highlightText(javaGrammar(), text);

    const QStringList type{QStringLiteral("type")};
    QCOMPARE(classesAt(highlighted, text, QStringLiteral("int a")), type);
    QCOMPARE(classesAt(highlighted, text, QStringLiteral("int b")), QStringList{});
    QCOMPARE(classesAt(highlighted, text, QStringLiteral("int c")), type);
}

void TestEngineRobustness::anyTextIsCoveredByRuns_data()
{
    QTest::addColumn<QString>("text");

    // A fixed seed makes the random rows identical on every run.
    QRandomGenerator random(1217);
    QByteArray bytes(64 * 1024, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = static_cast<char>(random.bounded(256));
    // The same 64 KiB of bytes is read twice. As Latin-1, each byte becomes one character; as
    // UTF-8, invalid sequences are replaced.
    QTest::newRow("random bytes read as UTF-8") << QString::fromUtf8(bytes);
    QTest::newRow("random bytes read as Latin-1") << QString::fromLatin1(bytes);

    QString units(64 * 1024, Qt::Uninitialized);
    for (QChar& unit : units)
        unit = QChar(static_cast<char16_t>(random.bounded(0x10000)));
    QTest::newRow("random UTF-16 with lone surrogates") << units;

    // A lone low surrogate opens the text, a lone high surrogate sits inside a string, and a
    // proper pair sits inside a comment.
    QTest::newRow("surrogates around code")
        << QString(QChar(0xDC00)) + QStringLiteral("\"a") + QChar(0xD800) + QStringLiteral("\" /* ") + QChar(0xD83D) +
               QChar(0xDE00) + QStringLiteral(" */ int");
    // The explicit size keeps the embedded NUL characters, where fromLatin1 without a size would
    // stop at the first one.
    QTest::newRow("nul characters") << QString::fromLatin1("int\0x = \"\0\"; /*\0*/", 19);
    QTest::newRow("carriage returns only") << "// a\rint x = 'c\r';\r/* \r */";
    QTest::newRow("unterminated everything") << "/** \"' /* \\";
}

void TestEngineRobustness::anyTextIsCoveredByRuns()
{
    QFETCH(QString, text);

    for (const Grammar* grammar : {&tigerGrammar(), &javaGrammar()}) {
        const HighlightedText highlighted = highlightText(*grammar, text);
        int covered = 0;
        for (const HighlightRun& run : highlighted.runs) {
            // Each run must begin where the previous one ended, be non-empty, and name a nesting
            // the grammar has. After the loop, the covered length must equal the text size, so
            // empty text must produce no runs.
            QCOMPARE(run.start, covered);
            QVERIFY(run.end > run.start);
            QVERIFY(run.nesting >= 0 && run.nesting < grammar->nestings().count());
            covered = run.end;
        }
        QCOMPARE(covered, text.size());
    }
}

QTEST_GUILESS_MAIN(TestEngineRobustness)
#include "test_engine_robustness.moc"

/*
 * Tests the start filter and the pattern-shape recognition it builds on. pattern_shape reads the
 * start of a regular expression. It reports whether every branch begins at a word boundary, and
 * whether the pattern begins with a repeated character class, returned as the class of the first
 * character and the class of the characters that continue it. StartFilter::build combines several
 * patterns into one filter, or into none, and nextCandidate then returns positions where a search
 * could begin. neverSkipsTheFirstMatch checks those positions against a plain PCRE2 search of the
 * same alternatives over random texts.
 */
#include "pattern_shape.h"
#include "pcre_pattern.h"
#include "start_filter.h"

#include <QRandomGenerator>
#include <QTest>

#include <string>
#include <vector>

// The scanner only searches where the start filter allows, so the filter must never pass over the
// place where a plain search of the same alternatives would have found its first match.
class TestStartFilter : public QObject {
    Q_OBJECT

private slots:
    void recognisesLeadingShapes_data();
    void recognisesLeadingShapes();
    void neverSkipsTheFirstMatch_data();
    void neverSkipsTheFirstMatch();
    void noFilterWhereAMatchMayStartAnywhere();
};

void TestStartFilter::recognisesLeadingShapes_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("atWordBoundary");
    QTest::addColumn<QString>("first");  // empty: no leading run
    QTest::addColumn<QString>("continuing");

    // The boundary flag needs \b at the start of every branch, so a branch without it, like x in
    // the next row, clears the flag.
    QTest::newRow("keywords") << R"(\b(int|long)\b)" << true << "" << "";
    QTest::newRow("boundary in one branch only") << R"(\bint|x)" << false << "" << "";
    // A leading run is a character class followed by its repeats. For \w+@, the first character
    // and the rest are both \w; inside a repeated group, the class repeated after the group's
    // first class is the continuing one.
    QTest::newRow("word then at") << R"(\w+@)" << false << R"(\w)" << R"(\w)";
    QTest::newRow("identifier") << "[a-zA-Z_][a-zA-Z0-9_]*" << false << "[a-zA-Z_]" << "[a-zA-Z0-9_]";
    QTest::newRow("repeated group") << R"(([a-z][a-z0-9]*\s+)+x\()" << false << "[a-z]" << "[a-z0-9]";
    QTest::newRow("non-capturing group") << R"((?:\d+)x)" << false << R"(\d)" << R"(\d)";
    // A ] right after the opening bracket is a literal member and [:digit:] is a POSIX class, so
    // the whole bracket expression counts as one class.
    QTest::newRow("class with bracket and posix") << "[]a[:digit:]]+" << false << "[]a[:digit:]]"
                                                 << "[]a[:digit:]]";
    // Every row from here on yields no run. The shapes are an optional or starred group, an
    // alternation, a lone class, a fixed count, a back reference, \G, a quoted stretch, an escaped
    // literal, and an unclosed class.
    QTest::newRow("optional group") << "([a-z]+)?x" << false << "" << "";
    QTest::newRow("starred group") << "([a-z]+)*x" << false << "" << "";
    QTest::newRow("alternation") << "[a-z]+|x" << false << "" << "";
    QTest::newRow("alternation in the group") << "([a-z]+|x)y" << false << "" << "";
    QTest::newRow("single character") << "[a-z]x" << false << "" << "";
    QTest::newRow("bounded repeat") << "[a-z]{2}" << false << "" << "";
    QTest::newRow("back reference") << R"(([a-z]+)\1)" << false << "" << "";
    QTest::newRow("start of match") << R"(\G[a-z]+)" << false << "" << "";
    QTest::newRow("quoted") << R"(\Q(\E[a-z]+)" << false << "" << "";
    QTest::newRow("literal slash") << R"(\/\*)" << false << "" << "";
    QTest::newRow("unclosed class") << "[a-z+" << false << "" << "";
}

void TestStartFilter::recognisesLeadingShapes()
{
    QFETCH(QString, pattern);
    QFETCH(bool, atWordBoundary);
    QFETCH(QString, first);
    QFETCH(QString, continuing);

    const std::string text = pattern.toStdString();
    QCOMPARE(pattern_shape::startsAtWordBoundary(text), atWordBoundary);
    const auto run = pattern_shape::leadingRun(text);
    // An empty first column means no run is expected.
    QCOMPARE(run.has_value(), !first.isEmpty());
    if (run) {
        QCOMPARE(QString::fromStdString(run->first), first);
        QCOMPARE(QString::fromStdString(run->continuing), continuing);
    }
}

void TestStartFilter::neverSkipsTheFirstMatch_data()
{
    QTest::addColumn<QStringList>("alternatives");

    QTest::newRow("keywords and identifiers")
        << QStringList{R"(\b(int|in|if)\b)", "[a-zA-Z_][a-zA-Z0-9_]*", R"(\b\d+\b)"};
    QTest::newRow("declaration before a parenthesis")
        << QStringList{R"(([À-ʸa-zA-Z_$][À-ʸa-zA-Z_$0-9]*(<[a-z]+>)?\s+)+[a-zA-Z_]\w*\s*\()", R"(\/\*)"};
    QTest::newRow("number that may start with a dot")
        << QStringList{R"(\b(\d+(\.\d+)?|\.\d+)[lL]?)", "@[A-Za-z]+"};
    QTest::newRow("word before an at sign") << QStringList{R"(\w+@)", "@[A-Za-z]+", R"(\*\/)"};
    QTest::newRow("escape, quote, line feed") << QStringList{R"(\\[\s\S])", "\"", R"(\n)"};
    QTest::newRow("case-insensitive first letter") << QStringList{"(?i)x[a-z]+", R"(\bé\w*)"};
}

void TestStartFilter::neverSkipsTheFirstMatch()
{
    QFETCH(QStringList, alternatives);

    std::vector<std::string> patterns;
    std::string combined;
    for (const QString& alternative : alternatives) {
        patterns.push_back(alternative.toStdString());
        // Each alternative is wrapped in its own non-capturing group before joining, so a | inside
        // one stays inside it. For example, x and y|z combine to (?:x)|(?:y|z).
        combined += (combined.empty() ? "(?:" : "|(?:") + patterns.back() + ")";
    }
    const auto filter = StartFilter::build(patterns);
    QVERIFY(filter.has_value());
    const PcrePattern search(combined, 0);
    // Room for one offset pair is enough, since only the start of the whole match is read.
    pcre2_match_data* matchData = pcre2_match_data_create(1, nullptr);

    // The pieces are fragments the patterns care about, including multi-byte UTF-8 characters.
    const QStringList pieces{"a", "b", "x", "X", "i", "n", "t", "f", "0", "7", "_", "$", " ", "\n", "\r", ".",
                             "@", "(", "<", ">", "/*", "*/", "\\", "\"", "é", "À", "ʸ", "€"};
    QRandomGenerator random(1217);
    for (int round = 0; round < 300; ++round) {
        QString piecesJoined;
        // Each round joins 1 to 39 random pieces.
        for (int piece = random.bounded(1, 40); piece > 0; --piece)
            piecesJoined += pieces[random.bounded(pieces.size())];
        const QByteArray bytes = piecesJoined.toUtf8();
        const std::string_view text(bytes.constData(), bytes.size());
        const auto end = static_cast<qsizetype>(text.size());
        for (qsizetype searchStart = 0; searchStart < end; ++searchStart) {
            // Bytes of the form 10xxxxxx continue a UTF-8 character, so no search starts there.
            if ((static_cast<unsigned char>(text[searchStart]) & 0xC0) == 0x80)
                continue;
            const int found = search.match(text, searchStart, matchData, nullptr);
            const qsizetype firstMatch =
                found > 0 ? static_cast<qsizetype>(pcre2_get_ovector_pointer(matchData)[0]) : end;
            qsizetype candidate = filter->nextCandidate(text, searchStart, searchStart, end);
            // Candidates before the first match may be false alarms and are stepped over one at a
            // time. The first candidate at or past the match must be exactly the match, or the end
            // of the text when nothing matches.
            while (candidate < firstMatch)
                candidate = filter->nextCandidate(text, searchStart, candidate + 1, end);
            if (candidate != firstMatch)
                QFAIL(qPrintable(QStringLiteral("skipped the match at %1 searching \"%2\" from %3")
                                     .arg(firstMatch)
                                     .arg(piecesJoined)
                                     .arg(searchStart)));
        }
    }
    pcre2_match_data_free(matchData);
}

void TestStartFilter::noFilterWhereAMatchMayStartAnywhere()
{
    // A list holding $ or a*, both of which can match without consuming a character, gets no
    // filter. Among lists of plain a, 64 alternatives build a filter and 65 do not.
    QVERIFY(!StartFilter::build({"//", "$"}).has_value());
    QVERIFY(!StartFilter::build({"a*"}).has_value());
    QVERIFY(!StartFilter::build(std::vector<std::string>(65, "a")).has_value());
    QVERIFY(StartFilter::build(std::vector<std::string>(64, "a")).has_value());
}

QTEST_GUILESS_MAIN(TestStartFilter)
#include "test_start_filter.moc"

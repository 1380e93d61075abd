/*
 * Table-driven Qt tests for text_search. Each _data slot lists rows, and its matching slot fetches
 * them and compares what findAll, replacements, replacementFor, inUtf8, hitFrom and hitBefore
 * return. The query helper turns a letter string into a SearchQuery. The replacedAll helper
 * applies a replace-all list from its last entry backwards. Hits are (start, length) pairs counted
 * in UTF-16 units, except where inUtf8 turns them into byte offsets.
 */
#include "editing/text_search.h"

#include <QtTest>

using Hits = QList<SearchHit>;

namespace {

// Each letter in flags switches on one option wherever it appears, in the order match case, whole
// word, regular expression, so "rw" gives a whole-word regex search.
SearchQuery query(const QString& pattern, const QString& flags)
{
    return {pattern, flags.contains(u'c'), flags.contains(u'w'), flags.contains(u'r')};
}

// What a replace-all leaves, applied from the end as the editor applies it.
QString replacedAll(QString text, const QList<Replacement>& replacements)
{
    // Going from the end matters because a replacement of another length shifts everything after
    // it, so hits further on would no longer point at their text.
    for (auto it = replacements.rbegin(); it != replacements.rend(); ++it)
        text.replace(it->hit.start, it->hit.length, it->text);
    return text;
}

} // namespace

class TextSearchTest : public QObject {
    Q_OBJECT
private slots:
    void findsWhatTheOptionsAskFor_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        // c: match case, w: whole word, r: regular expression
        QTest::addColumn<QString>("flags");
        QTest::addColumn<Hits>("hits");
        QTest::addColumn<bool>("problem");

        const QString code = "int count = Count(x); counter++;";
        // code holds "count" at 4, "Count" at 12 and the start of "counter" at 22, and without
        // flags all three match.
        QTest::newRow("plain ignores case") << code << "count" << "" << Hits{{4, 5}, {12, 5}, {22, 5}} << false;
        QTest::newRow("match case") << code << "Count" << "c" << Hits{{12, 5}} << false;
        // Whole word drops the hit at 22 because "counter" goes on with a letter after it.
        QTest::newRow("whole word") << code << "count" << "w" << Hits{{4, 5}, {12, 5}} << false;
        // The rows expect the neighbours of a hit to be checked even when the pattern ends in
        // punctuation: in "f(x)" the bracket follows the letter f, so nothing counts.
        QTest::newRow("whole word with punctuation at its ends") << "f(x) g(x)" << "(x)" << "w" << Hits{} << false;
        QTest::newRow("punctuation between spaces") << "a (x) b" << "(x)" << "w" << Hits{{2, 3}} << false;
        QTest::newRow("plain takes symbols literally") << "a.b axb" << "a.b" << "" << Hits{{0, 3}} << false;
        QTest::newRow("regex dot") << "a.b axb" << "a.b" << "r" << Hits{{0, 3}, {4, 3}} << false;
        QTest::newRow("regex class and count") << "x1 x22 x333" << "x\\d{2,}" << "r" << Hits{{3, 3}, {7, 4}} << false;
        // With r and w together, ab\w* keeps "ab" and "abc" but not the "ab" inside "cab", which
        // follows the letter c.
        QTest::newRow("regex whole word") << "ab abc cab" << "ab\\w*" << "rw" << Hits{{0, 2}, {3, 3}} << false;
        // ^ matches after every line break, so "one" is found at 0 and again at 8, and "two" at 4
        // is skipped for not starting with o.
        QTest::newRow("regex anchors at every line") << "one\ntwo\none" << "^o\\w+" << "r" << Hits{{0, 3}, {8, 3}} << false;
        QTest::newRow("regex across a line end") << "a\nb" << "a\\nb" << "r" << Hits{{0, 3}} << false;
        // a* matches "aa" at 0 and then empty strings at 2 and 3; only the non-empty hit is kept.
        QTest::newRow("empty hits are skipped") << "aab" << "a*" << "r" << Hits{{0, 2}} << false;
        // "é" is one UTF-16 unit and a word character, so the t at 1 is inside a word and only the
        // lone t at 4 is whole.
        QTest::newRow("unicode letters are word characters") << "été t" << "t" << "w" << Hits{{4, 1}} << false;
        QTest::newRow("empty pattern") << code << "" << "r" << Hits{} << false;
        // An unparsable regex gives no hits and a non-empty problem text; only whether the problem
        // text is empty is checked.
        QTest::newRow("broken regex") << code << "count(" << "r" << Hits{} << true;
        // Without r the same pattern is plain text, so the unbalanced bracket is matched
        // literally.
        QTest::newRow("broken regex as plain text") << "count(x" << "count(" << "" << Hits{{0, 6}} << false;
    }

    void findsWhatTheOptionsAskFor()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(QString, flags);
        QFETCH(Hits, hits);
        QFETCH(bool, problem);
        const SearchOutcome outcome = text_search::findAll(text, query(pattern, flags));
        QCOMPARE(outcome.hits, hits);
        QCOMPARE(!outcome.problem.isEmpty(), problem);
    }

    void replacesEveryHit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("result");

        QTest::newRow("plain, backslashes kept") << "a+b a+b" << "a+b" << "" << "\\1" << "\\1 \\1";
        QTest::newRow("groups swapped") << "x = 1; y = 2;" << "(\\w) = (\\d)" << "r" << "\\2 = \\1" << "1 = x; 2 = y;";
        QTest::newRow("whole hit and escapes") << "ab" << "\\w" << "r" << "[\\0]\\t\\\\" << "[a]\t\\[b]\t\\";
        QTest::newRow("new lines") << "a,b" << "," << "r" << "\\n" << "a\nb";
        // The lookbehind needs the character before the hit, so matching has to see the whole
        // text; only the b after a changes.
        QTest::newRow("lookbehind sees the text before") << "ab cb" << "(?<=a)b" << "r" << "B" << "aB cb";
        // Each of the three one-letter hits becomes two letters, so the text doubles to six.
        QTest::newRow("longer replacement") << "ooo" << "o" << "c" << "oo" << "oooooo";
        QTest::newRow("nothing found") << "abc" << "z" << "" << "y" << "abc";
        QTest::newRow("broken regex changes nothing") << "a(b" << "(" << "r" << "y" << "a(b";
    }

    void replacesEveryHit()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(QString, flags);
        QFETCH(QString, replacement);
        QFETCH(QString, result);
        const SearchQuery search = query(pattern, flags);
        const QList<Replacement> all = text_search::replacements(text, search, replacement);
        // The loop below checks replacementFor against each entry, so a single replace gives the
        // same text as replace-all.
        QCOMPARE(replacedAll(text, all), result);
        // Replacing one hit at a time gives each the same text.
        for (const Replacement& each : all)
            QCOMPARE(text_search::replacementFor(text, search, each.hit, replacement), each.text);
    }

    void hitsMoveToUtf8Positions()
    {
        // é is two bytes, € three and 𝄞 four (two UTF-16 units).
        const QString text = QString::fromUtf8("é x € x 𝄞x x");
        const Hits found = text_search::findAll(text, query("x", "")).hits;
        // "é" takes one unit and 𝄞 two, so the x hits sit at 2, 6, 10 and 12.
        QCOMPARE(found, (Hits{{2, 1}, {6, 1}, {10, 1}, {12, 1}}));
        // In UTF-8, "é" takes 2 bytes, € 3 and 𝄞 4, which moves the hits to 3, 9, 15 and 17;
        // lengths stay 1 because x is one byte.
        QCOMPARE(text_search::inUtf8(text, found), (Hits{{3, 1}, {9, 1}, {15, 1}, {17, 1}}));
        // From the euro sign to the end of the clef.
        QCOMPARE(text_search::inUtf8(text, {{4, 6}}), (Hits{{5, 10}}));
    }

    void stepsGoRoundTheEnds_data()
    {
        QTest::addColumn<qsizetype>("position");
        QTest::addColumn<int>("next");
        QTest::addColumn<int>("previous");
        // The hits start at 2, 10 and 20. Before all of them, the next hit is the first, and the
        // previous one wraps round to the last.
        QTest::newRow("before the first") << qsizetype(0) << 0 << 2;
        QTest::newRow("at a hit") << qsizetype(10) << 1 << 0;
        // A hit counts as next when it starts at or after the position and as previous when it
        // starts before it. From inside the hit at 10, the next hit is the one at 20, and the
        // previous one is that hit itself.
        QTest::newRow("inside a hit") << qsizetype(11) << 2 << 1;
        // Past the last hit, the next one wraps round to index 0.
        QTest::newRow("after the last") << qsizetype(40) << 0 << 2;
    }

    void stepsGoRoundTheEnds()
    {
        QFETCH(qsizetype, position);
        QFETCH(int, next);
        QFETCH(int, previous);
        const Hits hits{{2, 3}, {10, 3}, {20, 3}};
        QCOMPARE(text_search::hitFrom(hits, position), next);
        QCOMPARE(text_search::hitBefore(hits, position), previous);
        // An empty list gives -1 from both, whatever the position.
        QCOMPARE(text_search::hitFrom({}, position), -1);
        QCOMPARE(text_search::hitBefore({}, position), -1);
    }
};

QTEST_GUILESS_MAIN(TextSearchTest)
#include "tst_text_search.moc"

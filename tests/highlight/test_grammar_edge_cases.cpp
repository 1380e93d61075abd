/*
 * Checks how the tiger and java grammars tokenise short sources, each against a written
 * description. Every row names a grammar and a source; tokens passes both to describeTokens and
 * compares the returned string with the expected one. That string lists each classified stretch as
 * its text in brackets followed by its class. Text without a class, such as count, = and ; in the
 * first java row, is absent, so each row also shows what must stay unclassified.
 */
#include "grammars.h"
#include "token_description.h"

#include <QTest>

// The cases where a grammar's rules interact in ways that are easy to get wrong: mode order, nested
// comments, escapes, keyword lists of the enclosing mode, illegal text, implicit mode ends.
class TestGrammarEdgeCases : public QObject {
    Q_OBJECT

private slots:
    void tokens_data();
    void tokens();
};

void TestGrammarEdgeCases::tokens_data()
{
    QTest::addColumn<QString>("grammar");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");

    QTest::newRow("tiger let expression")
        << "tiger" << "let var x := 10 in x end"
        << "[let]keyword [var]keyword [x]identifier [:=]symbol [10]number [in]keyword [x]identifier [end]keyword";
    // Keywords must match whole words only. letter, ends and int_x contain let, end and int, yet
    // they stay identifiers.
    QTest::newRow("tiger keyword inside a longer name is a name")
        << "tiger" << "letter ends int_x string" << "[letter]identifier [ends]identifier [int_x]identifier [string]type";
    // The comment must win over the symbol rules at the same position, or the slash would become a
    // symbol.
    QTest::newRow("tiger comment opens before the symbols take its slash")
        << "tiger" << "a/*b*/c" << "[a]identifier [/*b*/]comment [c]identifier";
    QTest::newRow("tiger comment holding one inner comment")
        << "tiger" << "/* a /* b */ c */ x" << "[/* a /* b */ c */]comment [x]identifier";
    QTest::newRow("tiger third level is plain comment text, next close mark ends the outer")
        << "tiger" << "/* 1 /* 2 /* 3 */ c */ d */ e"
        << "[/* 1 /* 2 /* 3 */ c */]comment [d]identifier [*/]symbol [e]identifier";
    QTest::newRow("tiger unterminated comment runs to the end")
        << "tiger" << "x /* open\nlet y" << "[x]identifier [/* open\nlet y]comment";
    QTest::newRow("tiger escaped quote keeps the string open")
        << "tiger" << R"("a\"b" x)" << R"(["a]string [\"]escape [b"]string [x]identifier)";
    // The first backslash stays string text and the second escapes the quote. The string therefore
    // ends at the quote after x, not at the one after the backslashes.
    QTest::newRow("tiger two backslashes are no escape: the second one escapes the quote")
        << "tiger" << R"("ab\\" x" y)" << R"(["ab\]string [\"]escape [ x"]string [y]identifier)";
    // Adjacent escapes merge into one escape run. \q is not a recognised form and stays string
    // text together with the closing quote.
    QTest::newRow("tiger escapes of every kind")
        << "tiger" << R"("\n\x4F\101\.\q")" << R"(["]string [\n\x4F\101\.]escape [\q"]string)";
    QTest::newRow("tiger string across lines")
        << "tiger" << "\"a\nb\" c" << "[\"a\nb\"]string [c]identifier";

    QTest::newRow("java primitive type in a declaration")
        << "java" << "int count = 0;" << "[int]type [0]number";
    QTest::newRow("java return is a keyword by its mode's begin keywords")
        << "java" << "return count;" << "[return]keyword";
    QTest::newRow("java method declaration line takes void as a keyword")
        << "java" << "public static void main(String[] args) {"
        << "[public]keyword [ ]function [static]keyword [ ]function [void]keyword [ ]function [main]title "
           "[(String[] args)]params [ ]function";
    QTest::newRow("java method with generic return type and keyword parameters")
        << "java" << "private List<String> names(int n, final long m);"
        << "[private]keyword [ List<String> ]function [names]title [(]params [int]keyword [ n, ]params "
           "[final]keyword [ ]params [long]keyword [ m)]params";
    // compute(1) gets neither title nor params, and only its number is classified.
    QTest::newRow("java call after return is not a method declaration")
        << "java" << "return compute(1);" << "[return]keyword [1]number";
    QTest::newRow("java documentation comment with doctags")
        << "java" << "/** Counts. @param x the x TODO: more, mail me@host */ int"
        << "[/** Counts. ]comment [@param]doctag [ x the x ]comment [TODO:]doctag "
           "[ more, mail me@host */]comment [int]type";
    QTest::newRow("java line comment ends at its line")
        << "java" << "// FIXME: later\nint x;" << "[// ]comment [FIXME:]doctag [ later]comment [int]type";
    QTest::newRow("java block comment")
        << "java" << "/* a\n b */ byte" << "[/* a\n b */]comment [byte]type";
    QTest::newRow("java numbers with underscores and suffixes")
        << "java" << "1_000_000L 0x7F_FF 0b1010 3.14f 1e10 .5 0xFFl"
        << "[1_000_000L]number [0x7F_FF]number [0b1010]number [3.14f]number [1e10]number [5]number [0xFFl]number";
    QTest::newRow("java class declaration with extends and implements")
        << "java" << "public class Foo extends Bar implements Baz, Qux {"
        << "[public]keyword [class]keyword [ ]class [Foo]title [ ]class [extends]keyword [ ]class [Bar]title "
           "[ ]class [implements]keyword [ ]class [Baz]title [, ]class [Qux]title [ ]class";
    QTest::newRow("java interface declaration ends at a semicolon")
        << "java" << "interface Shape; int" << "[interface]keyword [ ]class [Shape]title [int]type";
    QTest::newRow("java illegal text in a class declaration ends it")
        << "java" << "class A[] int" << "[class]keyword [ ]class [A]title [int]type";
    QTest::newRow("java hash at the top level is plain text and the rest goes on")
        << "java" << "# int x = 'c';" << "[int]type ['c']string";
    QTest::newRow("java unterminated string stops at the end of its line")
        << "java" << "String s = \"abc\nint x = 1;" << "[\"abc]string [int]type [1]number";
    QTest::newRow("java escaped quote and escaped line break in strings")
        << "java" << "\"a\\\"b\" '\\'' \"x\\\ny\"" << "[\"a\\\"b\"]string ['\\'']string [\"x\\\ny\"]string";
    QTest::newRow("java annotation and keywords of the reduced list")
        << "java" << "@Override\nfinal var v = new Foo();"
        << "[@Override]meta [final]keyword [var]type [new]keyword";
    QTest::newRow("java phrasal words keep doctag lookalikes out of comments")
        << "java" << "// you will see NOTE: x" << "[// you will see ]comment [NOTE:]doctag [ x]comment";
}

void TestGrammarEdgeCases::tokens()
{
    QFETCH(QString, grammar);
    QFETCH(QString, source);
    QFETCH(QString, expected);

    QCOMPARE(describeTokens(*grammarNamed(grammar), source), expected);
}

QTEST_GUILESS_MAIN(TestGrammarEdgeCases)
#include "test_grammar_edge_cases.moc"

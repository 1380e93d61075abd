/*
 * Checks how code themes turn highlight classes into a colour and weight for each character.
 * everyThemeHasTheFullTable inspects the tables of all three themes directly. characterStyle
 * highlights a short source with a named grammar, converts the result through
 * code_theme::characterStyles into one TextStyle per character, and compares every character of
 * one token against the expected colour and boldness. themeNamed serves the data rows by mapping a
 * theme name to one of the three theme objects.
 */
#include "code_theme.h"
#include "grammars.h"
#include "highlighted_text.h"

#include <QTest>

// How classes turn into colours and weights, including classes that have no entry of their own.
class TestCodeTheme : public QObject {
    Q_OBJECT

private slots:
    void everyThemeHasTheFullTable();
    void characterStyle_data();
    void characterStyle();
};

namespace {

const CodeTheme& themeNamed(const QString& name)
{
    // Looks the name up among the three themes. An unknown name ends the run through qFatal, which
    // does not return, so nothing follows the loop.
    for (const CodeTheme* theme : {&tigerCodeTheme(), &javaCodeTheme(), &fusionCodeTheme()})
        if (theme->name == name)
            return *theme;
    qFatal("no code theme %s", qPrintable(name));
}

} // namespace

void TestCodeTheme::everyThemeHasTheFullTable()
{
    for (const CodeTheme* theme : {&tigerCodeTheme(), &javaCodeTheme(), &fusionCodeTheme()}) {
        // Every theme must hold 36 entries, a root colour of #FFFFFF, and no colour of its own for
        // doctag. The doctag row of characterStyle shows doctag taking its colour from the comment
        // around it instead.
        QCOMPARE(theme->styles.size(), 36);
        QCOMPARE(theme->rootColour(), QColor("#FFFFFF"));
        QVERIFY(!theme->styles.value(QStringLiteral("doctag")).colour.isValid());
    }
}

void TestCodeTheme::characterStyle_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("grammar");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("at");  // the first occurrence of this text is checked
    QTest::addColumn<QString>("colour");
    QTest::addColumn<bool>("bold");

    // These three rows fix the grammar and the text and vary only the theme, so only the table
    // lookup changes the expected colour of int.
    QTest::newRow("int is a type in tiger colours") << "tiger" << "java" << "int count = 0;" << "int" << "#FFA500" << false;
    QTest::newRow("int is a type in java colours") << "java" << "java" << "int count = 0;" << "int" << "#BC6060" << false;
    QTest::newRow("int is a type in fusion colours") << "fusion" << "java" << "int count = 0;" << "int" << "#8B65E0" << false;
    QTest::newRow("keyword is bold") << "java" << "java" << "return count;" << "return" << "#FF7F11" << true;
    QTest::newRow("text outside classes takes root") << "java" << "java" << "return count;" << "count" << "#FFFFFF" << false;
    // Rows that fall back to root expect #FFFFFF, the root colour the first test pins for every
    // theme.
    QTest::newRow("tiger identifiers have no entry: root") << "tiger" << "tiger" << "var x := 1" << "x" << "#FFFFFF" << false;
    QTest::newRow("tiger symbols") << "tiger" << "tiger" << "var x := 1" << ":" << "#FF0F00" << false;
    QTest::newRow("tiger escapes take their string's colour")
        << "fusion" << "tiger" << R"("a\nb")" << R"(\n)" << "#058ED9" << false;
    QTest::newRow("doctag is bold in the comment's colour")
        << "java" << "java" << "/** @param x */" << "@param" << "#888888" << true;
    // A missing entry does not always mean root. The method name keeps its title colour and weight
    // inside a function class that has no entry, while the parameter list in the next row drops to
    // root.
    QTest::newRow("method title inside a function without an entry")
        << "java" << "java" << "public void run() {" << "run" << "#4286F4" << true;
    QTest::newRow("parameter list without an entry takes root")
        << "java" << "java" << "public void run(String s) {" << "String" << "#FFFFFF" << false;
    QTest::newRow("void in a method line is a bold keyword")
        << "tiger" << "java" << "public void run() {" << "void" << "#BC6060" << true;
}

void TestCodeTheme::characterStyle()
{
    QFETCH(QString, theme);
    QFETCH(QString, grammar);
    QFETCH(QString, source);
    QFETCH(QString, at);
    QFETCH(QString, colour);
    QFETCH(bool, bold);

    // characterStyles must return one style per UTF-16 unit of the source, and the size check
    // enforces this before any indexing.
    const std::vector<TextStyle> styles =
        code_theme::characterStyles(themeNamed(theme), highlightText(*grammarNamed(grammar), source));
    QCOMPARE(qsizetype(styles.size()), source.size());
    const qsizetype position = source.indexOf(at);
    // Every character of the token is checked, so a style that changes partway through the token
    // fails. Italic is expected to be off in every row.
    for (qsizetype offset = 0; offset < at.size(); ++offset) {
        const TextStyle& style = styles[position + offset];
        QCOMPARE(style.colour, QColor(colour));
        QCOMPARE(style.bold, bold);
        QCOMPARE(style.italic, false);
    }
}

QTEST_GUILESS_MAIN(TestCodeTheme)
#include "test_code_theme.moc"

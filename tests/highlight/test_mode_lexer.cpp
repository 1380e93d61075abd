/*
 * Drives ModeLexer through a real QsciScintilla editor. It checks that the styles, fold levels,
 * colours and fonts the lexer leaves in the editor agree with the highlighting engine and the code
 * theme. The helpers talk to the editor through raw Scintilla messages. expectedStyles turns a
 * from-scratch highlightText into one style number per position via the lexer's styleOf;
 * actualStyles styles the whole document and reads every position back; colourise styles only a
 * range of lines. The edit tests change text, style part of it, then compare the whole document,
 * so any state the lexer carries between lines is checked against a fresh highlight.
 */
#include "code_theme.h"
#include "grammars.h"
#include "highlighted_text.h"
#include "mode_lexer.h"

#include <Qsci/qsciscintilla.h>

#include <QRandomGenerator>
#include <QTest>

// Drives the lexer through a real editor: its styles must always equal a whole-text highlight of
// the current text, however the editor got there.
class TestModeLexer : public QObject {
    Q_OBJECT

private slots:
    void stylesMatchWholeTextHighlight_data();
    void stylesMatchWholeTextHighlight();
    void foldLevelsFollowBlocks_data();
    void foldLevelsFollowBlocks();
    void editInsideALineKeepsTheRestOfTheStyles();
    void randomEditsKeepStylesEqualToAWholeHighlight_data();
    void randomEditsKeepStylesEqualToAWholeHighlight();
    void openingACommentRestylesOnlyWhatIsAsked();
    void themeChangeRecoloursStyles();
    void stylesUseTheDefaultFontWithTheThemesWeight();
};

namespace {

// Every message goes through SendScintilla, and its result is narrowed to int.
int send(QsciScintilla& editor, unsigned int message, unsigned long wParam = 0, long lParam = 0)
{
    return static_cast<int>(editor.SendScintilla(message, wParam, lParam));
}

// The styles a from-scratch highlight gives; the texts here are ASCII, so positions are bytes.
QList<int> expectedStyles(const ModeLexer& lexer, const QString& text)
{
    QList<int> styles;
    // Each run appends as many copies of its nesting's style as it has characters, so the list
    // grows in text order.
    for (const HighlightRun& run : highlightText(lexer.grammar(), text).runs)
        styles.insert(styles.size(), run.end - run.start, lexer.styleOf(run.nesting));
    return styles;
}

QList<int> actualStyles(QsciScintilla& editor)
{
    // Styling the whole document first makes every style read back the current one, whatever was
    // styled before.
    send(editor, QsciScintillaBase::SCI_COLOURISE, 0, -1);
    QList<int> styles;
    const int length = send(editor, QsciScintillaBase::SCI_GETLENGTH);
    for (int pos = 0; pos < length; ++pos)
        styles << send(editor, QsciScintillaBase::SCI_GETSTYLEAT, pos);
    return styles;
}

void colourise(QsciScintilla& editor, int fromLine, int toLine)
{
    // Styles lines [fromLine, toLine), passed to Scintilla as the positions where those lines
    // start.
    send(editor, QsciScintillaBase::SCI_COLOURISE, send(editor, QsciScintillaBase::SCI_POSITIONFROMLINE, fromLine),
         send(editor, QsciScintillaBase::SCI_POSITIONFROMLINE, toLine));
}

QString javaClassWithMethods(int methods)
{
    QString text = QStringLiteral("/** Many methods. */\npublic class Big {\n");
    for (int i = 0; i < methods; ++i)
        text += QStringLiteral("    public int method%1(int a) {\n        return a + %1; // \"done\"\n    }\n").arg(i);
    return text + QStringLiteral("}\n");
}

int styleOfClass(const ModeLexer& lexer, const QString& className)
{
    const ClassNestings& nestings = lexer.grammar().nestings();
    // Returns the style used for the class when it is entered directly from nesting 0.
    return lexer.styleOf(nestings.nested(0, nestings.findClass(className)));
}

} // namespace

void TestModeLexer::stylesMatchWholeTextHighlight_data()
{
    QTest::addColumn<QString>("grammar");
    QTest::addColumn<QString>("text");

    QTest::newRow("tiger") << "tiger"
                           << "let /* a /* b */ c */\n  var s := \"x\\\"y\"\nin print(s) end\n";
    QTest::newRow("java") << "java" << javaClassWithMethods(3);
    // The declaration spreads over three lines, so the function mode must be carried across line
    // ends.
    QTest::newRow("java method declaration across lines")
        << "java" << "public static\nvoid\nmain(String[] args)\n{ return; }\n";
    // Uses CRLF line ends and leaves a string open before one of them.
    QTest::newRow("java crlf line ends") << "java" << "// a\r\nint x = \"s\r\n;\r\n";
}

void TestModeLexer::stylesMatchWholeTextHighlight()
{
    QFETCH(QString, grammar);
    QFETCH(QString, text);

    QsciScintilla editor;
    // The editor is the lexer's parent and so deletes it.
    auto* lexer = new ModeLexer(*grammarNamed(grammar), tigerCodeTheme(), &editor);
    editor.setLexer(lexer);
    editor.setText(text);

    QCOMPARE(actualStyles(editor), expectedStyles(*lexer, text));
}

void TestModeLexer::foldLevelsFollowBlocks_data()
{
    QTest::addColumn<QString>("grammar");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("levels");      // nesting depth given to each line
    QTest::addColumn<QList<bool>>("headers");    // lines whose block can fold

    // A { inside the line comment or inside the string opens nothing. The line "} else {" closes
    // one block and opens another, so it sits at level 1 and is a header.
    QTest::newRow("java braces, not in comments or strings")
        << "java"
        << "class A {\n  void f() { // {\n    s = \"{(\";\n  } else {\n  }\n}\n"
        << QList<int>{0, 1, 2, 1, 2, 1, 0} << QList<bool>{true, true, false, true, false, false, false};
    // let and ( open blocks, end and ) close them, and the let inside the comment opens nothing.
    QTest::newRow("tiger let end and parentheses")
        << "tiger" << "let\n  var x := (\n    1)\nin /* let */ x end\n"
        << QList<int>{0, 1, 2, 1, 0} << QList<bool>{true, true, false, false, false};
}

void TestModeLexer::foldLevelsFollowBlocks()
{
    QFETCH(QString, grammar);
    QFETCH(QString, text);
    QFETCH(QList<int>, levels);
    QFETCH(QList<bool>, headers);

    QsciScintilla editor;
    editor.setLexer(new ModeLexer(*grammarNamed(grammar), javaCodeTheme(), &editor));
    editor.setText(text);
    send(editor, QsciScintillaBase::SCI_COLOURISE, 0, -1);

    QList<int> actualLevels;
    QList<bool> actualHeaders;
    for (int line = 0; line < levels.size(); ++line) {
        const int level = send(editor, QsciScintillaBase::SCI_GETFOLDLEVEL, line);
        // The number part of the level minus SC_FOLDLEVELBASE gives the depth, and the header flag
        // marks a line whose block can fold.
        actualLevels << (level & QsciScintillaBase::SC_FOLDLEVELNUMBERMASK) - QsciScintillaBase::SC_FOLDLEVELBASE;
        actualHeaders << bool(level & QsciScintillaBase::SC_FOLDLEVELHEADERFLAG);
    }
    QCOMPARE(actualLevels, levels);
    QCOMPARE(actualHeaders, headers);
}

void TestModeLexer::editInsideALineKeepsTheRestOfTheStyles()
{
    QsciScintilla editor;
    auto* lexer = new ModeLexer(javaGrammar(), javaCodeTheme(), &editor);
    editor.setLexer(lexer);
    editor.setText(javaClassWithMethods(700));
    send(editor, QsciScintillaBase::SCI_COLOURISE, 0, -1);
    const int length = send(editor, QsciScintillaBase::SCI_GETLENGTH);

    const int line = 1001;
    // Column 10 of that header falls right after public, so the line becomes "    publicx int
    // method333(int a) {".
    editor.insertAt(QStringLiteral("x"), line, 10);
    // Only the edited line is requested. The check below expects the styled end at length + 1,
    // which is the document end after the added x.
    colourise(editor, line, line + 1);

    // The state after the edited line is the one from before, so nothing further had to be redone.
    QCOMPARE(send(editor, QsciScintillaBase::SCI_GETENDSTYLED), length + 1);
    QCOMPARE(actualStyles(editor), expectedStyles(*lexer, editor.text()));
}

void TestModeLexer::randomEditsKeepStylesEqualToAWholeHighlight_data()
{
    QTest::addColumn<QString>("grammar");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("pieces");

    // The pieces open and close what carries state across lines: comments, strings, blocks.
    QTest::newRow("tiger") << "tiger" << "let /* a /* b */ c */\n  var s := \"x\"\nin print(s) end\n"
                           << QStringList{"/*", "*/", "\"", "\\", "\n", "let", "in", " end", "x"};
    QTest::newRow("java") << "java" << javaClassWithMethods(4)
                          << QStringList{"/*", "*/", "//", "\"", "\n", "{", "}", "class", "\r\n", "x"};
}

void TestModeLexer::randomEditsKeepStylesEqualToAWholeHighlight()
{
    QFETCH(QString, grammar);
    QFETCH(QString, text);
    QFETCH(QStringList, pieces);

    QsciScintilla editor;
    auto* lexer = new ModeLexer(*grammarNamed(grammar), tigerCodeTheme(), &editor);
    editor.setLexer(lexer);
    editor.setText(text);
    // A fixed seed: a failing sequence comes back on every run.
    QRandomGenerator random(20261217);
    for (int step = 0; step < 300; ++step) {
        const int length = send(editor, QsciScintillaBase::SCI_GETLENGTH);
        // The position runs from 0 to length inclusive, so text can also be inserted at the very
        // end.
        const int position = int(random.bounded(length + 1));
        // About one step in three deletes, and only from a non-empty document. The count of 1 to 5
        // is clipped so the range stays inside the text.
        if (random.bounded(3) == 0 && length > 0) {
            const int count = std::min(int(random.bounded(1, 6)), length - position);
            send(editor, QsciScintillaBase::SCI_DELETERANGE, position, count);
        } else {
            // Every piece is ASCII. This keeps byte positions equal to the character positions
            // that expectedStyles relies on, and stops a deletion from splitting a character.
            const QByteArray piece = pieces.at(int(random.bounded(pieces.size()))).toUtf8();
            // SCI_INSERTTEXT reads a NUL-terminated string, which QByteArray's constData provides.
            send(editor, QsciScintillaBase::SCI_INSERTTEXT, position, reinterpret_cast<long>(piece.constData()));
        }
        // Styling only part of the text now and then, as the editor does for what is on screen,
        // leaves state behind that the next edit must take up correctly.
        if (step % 7 == 0) {
            const int lines = send(editor, QsciScintillaBase::SCI_GETLINECOUNT);
            const int from = int(random.bounded(lines));
            // Styles up to three lines from a random start, clipped at the line count.
            colourise(editor, from, std::min(lines, from + 3));
        }
        // The whole document is compared every 25th step and once more after the loop.
        if (step % 25 == 24)
            QCOMPARE(actualStyles(editor), expectedStyles(*lexer, editor.text()));
    }
    QCOMPARE(actualStyles(editor), expectedStyles(*lexer, editor.text()));
}

void TestModeLexer::openingACommentRestylesOnlyWhatIsAsked()
{
    QsciScintilla editor;
    auto* lexer = new ModeLexer(javaGrammar(), javaCodeTheme(), &editor);
    editor.setLexer(lexer);
    editor.setText(javaClassWithMethods(700));
    send(editor, QsciScintillaBase::SCI_COLOURISE, 0, -1);
    const int comment = styleOfClass(*lexer, QStringLiteral("comment"));

    editor.insertAt(QStringLiteral("/*"), 1000, 0);
    colourise(editor, 1000, 1040);
    const int styledEnd = send(editor, QsciScintillaBase::SCI_GETENDSTYLED);
    QVERIFY(styledEnd < send(editor, QsciScintillaBase::SCI_POSITIONFROMLINE, 1100));
    QCOMPARE(send(editor, QsciScintillaBase::SCI_GETSTYLEAT, send(editor, QsciScintillaBase::SCI_POSITIONFROMLINE, 1030) + 6),
             comment);
    // actualStyles then styles the rest of the document, which must still equal a fresh highlight.
    QCOMPARE(actualStyles(editor), expectedStyles(*lexer, editor.text()));

    // Removing the two characters again must bring back styles equal to a fresh highlight.
    editor.setSelection(1000, 0, 1000, 2);
    editor.removeSelectedText();
    colourise(editor, 1000, 1040);
    QCOMPARE(actualStyles(editor), expectedStyles(*lexer, editor.text()));
}

void TestModeLexer::themeChangeRecoloursStyles()
{
    QsciScintilla editor;
    auto* lexer = new ModeLexer(javaGrammar(), javaCodeTheme(), &editor);
    editor.setLexer(lexer);
    editor.setText(QStringLiteral("int x;"));
    const int type = styleOfClass(*lexer, QStringLiteral("type"));
    const auto foreground = [&] {
        const int bgr = send(editor, QsciScintillaBase::SCI_STYLEGETFORE, type);
        // Scintilla reports colours as BGR integers with red in the low byte, so the channels are
        // unpacked in that order.
        return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    };
    QCOMPARE(foreground(), QColor("#BC6060"));

    // The theme is changed on the live lexer. Both the editor's style and the lexer's own color
    // must follow without setting the lexer again.
    lexer->setCodeTheme(fusionCodeTheme());

    QCOMPARE(foreground(), QColor("#8B65E0"));
    QCOMPARE(lexer->color(type), QColor("#8B65E0"));
}

void TestModeLexer::stylesUseTheDefaultFontWithTheThemesWeight()
{
    QsciScintilla editor;
    auto* lexer = new ModeLexer(javaGrammar(), javaCodeTheme(), &editor);
    QFont code(QStringLiteral("Monospace"), 13);
    // The default font is set before the lexer is attached. Each style must keep its family and
    // size and take bold only where the theme asks: keyword yes, type no.
    lexer->setDefaultFont(code);
    editor.setLexer(lexer);

    const int keyword = styleOfClass(*lexer, QStringLiteral("keyword"));
    const int type = styleOfClass(*lexer, QStringLiteral("type"));
    QCOMPARE(lexer->font(keyword).family(), code.family());
    QCOMPARE(lexer->font(keyword).pointSize(), 13);
    QVERIFY(lexer->font(keyword).bold());
    QVERIFY(!lexer->font(type).bold());
    // The size must also reach the editor's own style, not only the lexer's QFont.
    QCOMPARE(send(editor, QsciScintillaBase::SCI_STYLEGETSIZE, keyword), 13);
}

// QTEST_MAIN creates a full QApplication, which the QsciScintilla widget needs, unlike the
// GUI-less tests.
QTEST_MAIN(TestModeLexer)
#include "test_mode_lexer.moc"

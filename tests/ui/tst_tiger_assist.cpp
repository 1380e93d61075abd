/*
 * Drives the Tiger assist inside a real CodeEditor window. It checks that problems appear after
 * edits and clear on undo, that imports are checked against unsaved open tabs and renamed folders,
 * and that stale checks are dropped. It also covers tooltips, gutter marks, boxed uses and
 * go-to-definition. Files are opened through EditorModel, and each CodeView carries a TigerAssist
 * child whose checked signal open and waitForCheck block on, so assertions follow an answered
 * check. Table places are 1-based line.column and ranges are written as the compiler prints them,
 * converted by at and spanText.
 */
#include "../core/file_bytes.h"
#include "components/editor/code_editor.h"
#include "components/editor/code_view.h"
#include "components/editor/tiger_assist.h"
#include "editing/editor_model.h"
#include "look/theme_switcher.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Names in the tables are places in this program as line.column; the é before the inner x makes
// characters and bytes differ.
const QByteArray program = "let\n"                                                  // 1
                           "  var x := 1\n"                                         // 2
                           "  function f(s: string): int =\n"                       // 3
                           "    let var x := \"é\" in print(x); size(s) end\n"      // 4
                           "in\n"                                                   // 5
                           "  x := x + f(\"a\")\n"                                  // 6
                           "end\n";                                                 // 7

// 1-based line.column to the editor's 0-based line and index.
std::pair<int, int> at(const QString& place)
{
    const QStringList parts = place.split('.');
    return {parts[0].toInt() - 1, parts[1].toInt() - 1};
}

// As the compiler prints ranges: `4.9-12`, or `4.9-5.2` over lines.
QString spanText(const TextSpan& span)
{
    const QString begin = QString("%1.%2").arg(span.line + 1).arg(span.index + 1);
    if (span.endLine == span.line)
        return begin + QString("-%1").arg(span.endIndex);
    return begin + QString("-%1.%2").arg(span.endLine + 1).arg(span.endIndex);
}

QStringList spanTexts(const QList<TextSpan>& spans)
{
    QStringList texts;
    for (const TextSpan& span : spans)
        texts << spanText(span);
    return texts;
}

// markersAtLine returns a bit mask, so the problem marker is tested by its bit. The returned lines
// are 1-based, like the tables.
QList<int> problemLines(CodeView* view)
{
    QList<int> lines;
    for (int line = 0; line < view->lines(); ++line)
        if (view->markersAtLine(line) & (1 << CodeView::problemMarker))
            lines << line + 1;
    return lines;
}

// The middle of the character at the 0-based line and index, in the viewport.
QPoint pointOf(CodeView* view, int line, int index)
{
    // Scintilla gives the character's left edge and the top of its line. Adding 2 to x and half
    // the line height to y puts the point inside the character.
    const long position = view->positionFromLineIndex(line, index);
    const long x = view->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, position);
    const long y = view->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, position);
    return QPoint(int(x) + 2, int(y) + int(view->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, line)) / 2);
}

} // namespace

class TigerAssistTest : public QObject {
    Q_OBJECT

private:
    // One directory for the life of the test object. init rewrites lib.tig and bad_lib.tig before
    // each test, while files a test writes stay for later tests.
    QTemporaryDir _dir;
    ThemeSwitcher _themes;
    // Rebuilt in init and dropped in cleanup, the editor first, because it was built on this
    // model.
    std::unique_ptr<EditorModel> _model;
    std::unique_ptr<CodeEditor> _editor;

    // Opens the file and waits for its first check.
    CodeView* open(const QString& name, const QByteArray& bytes)
    {
        const QString path = _dir.filePath(name);
        writeBytes(path, bytes);
        _model->openFile(FileEditor::opened(path, source_file::read(path)));
        CodeView* view = _editor->viewOf(_model->getFileWithIndex(0));
        // The spy is made after openFile, so this relies on the first check answering later, while
        // wait runs the event loop.
        QSignalSpy checked(assistOf(view), &TigerAssist::checked);
        // QVERIFY returns from its enclosing function, which must return void. The lambda records
        // a failed wait while open still returns its view.
        [&] { QVERIFY(checked.wait()); }();
        return view;
    }

    static TigerAssist* assistOf(CodeView* view) { return view->findChild<TigerAssist*>(); }

    static void insert(CodeView* view, const QString& place, const QString& text)
    {
        const auto [line, index] = at(place);
        view->insertAt(text, line, index);
    }

    // Must follow right after the edit that starts the check, because the spy counts only signals
    // emitted after it was created.
    static void waitForCheck(CodeView* view)
    {
        QSignalSpy checked(assistOf(view), &TigerAssist::checked);
        QVERIFY(checked.wait());
    }

private slots:
    void init()
    {
        // bad_lib.tig holds a type error, so pointing an import at it gives the importing file a
        // problem at the import.
        writeBytes(_dir.filePath("lib.tig"), "function twice(n: int): int = n * 2\n");
        writeBytes(_dir.filePath("bad_lib.tig"), "function twice(n: int): int = n * \"2\"\n");
        _model = std::make_unique<EditorModel>();
        _editor = std::make_unique<CodeEditor>(*_model, ProjectType::tiger, _themes);
        _editor->resize(900, 600);
        _editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(_editor.get()));
    }

    void cleanup()
    {
        _editor.reset();
        _model.reset();
    }

    void problemsComeWithAnEditAndGoWithItsUndo_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<QStringList>("problems");

        // Inserting at 4.33 puts + 1 after print(x), which covers characters 25 to 32. Counting
        // the two-byte é as two would move these by one, so this row shows that columns count
        // characters.
        QTest::newRow("no value to add, after a wide character")
            << program << "4.33" << " + 1" << QStringList{"4.25-32"};
        QTest::newRow("undeclared name") << program << "6.8" << "y + " << QStringList{"6.8-8"};
        QTest::newRow("syntax error") << program << "6.3" << ")" << QStringList{"6.3-3"};
        QTest::newRow("two problems, two lines")
            << program << "6.18" << "; z;\n  w" << QStringList{"6.20-20", "7.3-3"};
        // Inserting bad_ at 2.11 makes the import name bad_lib.tig. The whole import statement,
        // 2.3 to 22, carries the imported file's problem.
        QTest::newRow("an imported file's problem is shown at the import")
            << QByteArray("let\n  import \"lib.tig\"\nin\n  twice(1)\nend\n") << "2.11" << "bad_"
            << QStringList{"2.3-22"};
    }

    void problemsComeWithAnEditAndGoWithItsUndo()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, place);
        QFETCH(QString, inserted);
        QFETCH(QStringList, problems);
        CodeView* view = open("main.tig", text);
        QCOMPARE(spanTexts(view->shownProblems()), QStringList{});

        insert(view, place, inserted);
        waitForCheck(view);
        QCOMPARE(spanTexts(view->shownProblems()), problems);
        // The expected marker lines are the distinct starting lines of the expected problems, in
        // table order.
        QList<int> lines;
        for (const QString& problem : problems)
            if (!lines.contains(at(problem).first + 1))
                lines << at(problem).first + 1;
        QCOMPARE(problemLines(view), lines);

        // Undo restores the unedited text, and its check must clear both the shown problems and
        // their margin marks.
        view->undo();
        waitForCheck(view);
        QCOMPARE(spanTexts(view->shownProblems()), QStringList{});
        QCOMPARE(problemLines(view), QList<int>{});
    }

    void anImportReadsTheUnsavedTextOfItsOpenTab()
    {
        CodeView* lib = open("lib.tig", "function twice(n: int): int = n * 2\n");
        // Inserting a quote before the 2 in lib's text leaves an unclosed string that is never
        // saved. The file on disk stays valid.
        insert(lib, "1.35", " \"");
        CodeView* main = open("main.tig", "let\n  import \"lib.tig\"\nin\n  twice(1)\nend\n");
        QCOMPARE(spanTexts(main->shownProblems()), QStringList{"2.3-18"});
        QVERIFY(main->problemAt(1, 4).contains("lib.tig:1."));
    }

    // Checked under its old path, a renamed folder's file would look for its imports where they
    // no longer are.
    void aRenamedTabIsCheckedWhereItNowIs()
    {
        QVERIFY(QDir(_dir.path()).mkpath("old"));
        writeBytes(_dir.filePath("old/lib.tig"), "function twice(n: int): int = n * 2\n");
        CodeView* view = open("old/main.tig", "let\n  import \"lib.tig\"\nin\n  twice(1)\nend\n");
        QVERIFY(QDir(_dir.path()).rename("old", "new"));
        _model->setPath(_model->getFileWithIndex(0), _dir.filePath("new/main.tig"));

        // A space after twice(1) starts a fresh check. No problems means lib.tig was found in the
        // new folder.
        insert(view, "4.11", " ");
        waitForCheck(view);
        QCOMPARE(spanTexts(view->shownProblems()), QStringList{});
    }

    void aCheckMadeStaleByAnEditIsNeverShown()
    {
        CodeView* view = open("main.tig", program);
        TigerAssist* assist = assistOf(view);
        QStringList shown;
        // Records the shown problems each time a check answers, so a stale answer that got shown
        // would add an entry.
        connect(assist, &TigerAssist::checked, this, [&] { shown << spanTexts(view->shownProblems()).join(' '); });
        // The first check breaks line 6; before its answer can arrive, a second edit breaks line 2
        // instead.
        insert(view, "6.8", "y + ");
        // The shared pointer lets the lambda disconnect itself on its first run. The undo and the
        // second edit then happen while the first check is under way.
        auto second = std::make_shared<QMetaObject::Connection>();
        *second = connect(assist, &TigerAssist::checkStarted, this, [view, second] {
            QObject::disconnect(*second);
            view->undo();
            insert(view, "2.13", " + \"s\"");
        });
        // Only the second edit's problem may ever appear: the added "s" string at 2.16-18 in var x
        // := 1 + "s".
        QTRY_COMPARE_WITH_TIMEOUT(shown, QStringList{"2.16-18"}, 5000);
        // Both checks have answered by the time a third would have; only the fresh one was shown.
        QTest::qWait(3 * TigerAssist::pauseMilliseconds);
        QCOMPARE(shown, QStringList{"2.16-18"});
    }

    void tooltipsSayWhatIsThere_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("outer variable") << "6.8" << "x: int";
        QTest::newRow("inner variable after a wide character") << "4.31" << "x: string";
        QTest::newRow("function") << "6.12" << "f(s: string): int";
        QTest::newRow("library procedure") << "4.25" << "print(s: string)";
        QTest::newRow("problem under a squiggle") << "2.17" << "expected int, found string";
        QTest::newRow("keyword") << "1.2" << "";
    }

    void tooltipsSayWhatIsThere()
    {
        QFETCH(QString, place);
        QFETCH(QString, tooltip);
        QByteArray text = program;
        text.replace("var x := 1", "var x := 1 + \"s\"");
        CodeView* view = open("main.tig", text);
        const auto [line, index] = at(place);
        QCOMPARE(view->toolTipAt(pointOf(view, line, index)), tooltip);
    }

    void theGutterSaysWhatItsMarksStandFor()
    {
        QByteArray text = program;
        text.replace("var x := 1", "var x := 1 + \"s\"");
        CodeView* view = open("main.tig", text);
        view->markErrorLines({{5, {"main.tig:6.8: runtime error: division by zero"}}});
        // An x of 20 is used as a point in the gutter, at the height of the given 0-based line.
        const auto gutterTip = [view](int line) { return view->toolTipAt(QPoint(20, pointOf(view, line, 0).y())); };
        QCOMPARE(gutterTip(1), QString("expected int, found string"));
        QCOMPARE(gutterTip(5), QString("main.tig:6.8: runtime error: division by zero"));
        QCOMPARE(gutterTip(2), QString());
        // The marks move with the text, and their messages with them.
        view->insertAt("\n", 0, 0);
        QCOMPARE(gutterTip(6), QString("main.tig:6.8: runtime error: division by zero"));
    }

    void usesOfTheNameUnderTheCaretAreBoxedByBinding_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QStringList>("uses");
        QTest::newRow("outer x, not the inner one") << "6.8" << QStringList{"2.7-7", "6.3-3", "6.8-8"};
        QTest::newRow("inner x, not the outer one") << "4.31" << QStringList{"4.13-13", "4.31-31"};
        // 3.13 is just past the f at 3.12, so a name ending right before the caret still counts.
        QTest::newRow("caret just after a name") << "3.13" << QStringList{"3.12-12", "6.12-12"};
        QTest::newRow("no name") << "5.1" << QStringList{};
    }

    void usesOfTheNameUnderTheCaretAreBoxedByBinding()
    {
        QFETCH(QString, place);
        QFETCH(QStringList, uses);
        CodeView* view = open("main.tig", program);
        const auto [line, index] = at(place);
        view->setCursorPosition(line, index);
        QTRY_COMPARE(spanTexts(view->shownUses()), uses);
        // Typing makes the boxes stale; they go until the next check.
        view->setCursorPosition(4, 2);
        QTest::keyClicks(view, " ");
        // The space typed after "in" is an edit, and the boxes must clear without waiting for the
        // next check.
        QTRY_COMPARE(spanTexts(view->shownUses()), QStringList{});
    }

    void definitionsAreFoundByBindingWithF12OrControlClick_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<bool>("click");
        QTest::addColumn<QString>("definition");
        QTest::newRow("outer x by F12") << "6.8" << false << "2.7";
        QTest::newRow("inner x by Ctrl+click") << "4.31" << true << "4.13";
        QTest::newRow("parameter") << "4.40" << false << "3.14";
        QTest::newRow("library procedure stays") << "4.25" << true << "4.25";
    }

    void definitionsAreFoundByBindingWithF12OrControlClick()
    {
        QFETCH(QString, place);
        QFETCH(bool, click);
        QFETCH(QString, definition);
        CodeView* view = open("main.tig", program);
        const auto [line, index] = at(place);
        view->setFocus();
        if (click) {
            // Both ways first put the caret on the name. Ctrl+click then aims at the same
            // character through pointOf.
            view->setCursorPosition(line, index);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, pointOf(view, line, index));
        } else {
            view->setCursorPosition(line, index);
            QTest::keyClick(view, Qt::Key_F12);
        }
        int caretLine = 0;
        int caretIndex = 0;
        view->getCursorPosition(&caretLine, &caretIndex);
        // The caret's 0-based position is turned into the tables' 1-based form. For a library
        // procedure it stays where it was.
        QCOMPARE(QString("%1.%2").arg(caretLine + 1).arg(caretIndex + 1), definition);
    }

    void aDefinitionRightAfterAnEditWaitsForItsCheck()
    {
        CodeView* view = open("main.tig", program);
        // Puts the caret at 6.8 and types x + there, so a new x sits at 6.8 and F12 is pressed
        // before that edit's check has answered.
        view->setCursorPosition(5, 7);
        QTest::keyClicks(view, "x + ");
        view->setCursorPosition(5, 7);
        QTest::keyClick(view, Qt::Key_F12);
        QTRY_VERIFY(assistOf(view)->isCurrent());
        int caretLine = 0;
        int caretIndex = 0;
        view->getCursorPosition(&caretLine, &caretIndex);
        // Once the assist is current, the caret has landed on the outer x's definition.
        QCOMPARE(QString("%1.%2").arg(caretLine + 1).arg(caretIndex + 1), QString("2.7"));
    }

    void aDefinitionInAnImportedFileIsAskedFor()
    {
        CodeView* view = open("main.tig", "let\n  import \"lib.tig\"\nin\n  twice(1)\nend\n");
        QSignalSpy asked(_editor.get(), &CodeEditor::placeRequested);
        view->setCursorPosition(3, 3);
        QTest::keyClick(view, Qt::Key_F12);
        // The request is counted right after the key press with no wait, so it is emitted while
        // F12 is handled.
        QCOMPARE(asked.count(), 1);
        // 1 and 10 are where twice is defined in lib.tig, as a line and column counted from 1.
        QCOMPARE(asked.at(0), (QVariantList{_dir.filePath("lib.tig"), 1, 10}));
    }
};

QTEST_MAIN(TigerAssistTest)
#include "tst_tiger_assist.moc"

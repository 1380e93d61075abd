/*
 * Drives a CodeEditor over an EditorModel with real key and mouse events to check the find and
 * replace bar, the go-to-line bar, switching and closing tabs, and where keyboard focus lands.
 * Each test gets a fresh model and a shown, active editor from init, and cleanup destroys the
 * editor before the model it was built on. Every file is written into one temporary folder kept
 * for the whole class and is opened through open, which also focuses the new view. Positions are
 * read back through Scintilla messages, so they count UTF-8 bytes rather than QString characters.
 */
#include "../core/file_bytes.h"
#include "../core/test_settings.h"
#include "button_lookup.h"
#include "components/editor/code_editor.h"
#include "components/editor/code_view.h"
#include "components/editor/find_bar.h"
#include "components/editor/go_to_line_bar.h"
#include "components/editor/tab_strip.h"
#include "components/file_detail/file_detail.h"
#include "components/popups/unsaved_file_popup.h"
#include "editing/editor_model.h"
#include "look/theme_switcher.h"
#include "model/project_service.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using Selections = QList<QPair<int, int>>;

// The find and replace bar, going to a line and the tab keys, driven from the keyboard as a user
// would.
class EditorKeysTest : public QObject {
    Q_OBJECT

public:
    // QTEST_MAIN calls initMain before it creates the application object, so
    // test_settings::isolate runs before any widget exists.
    static void initMain() { test_settings::isolate(); }

private:
    // One folder serves all tests, so a later test that opens a name an earlier one used
    // overwrites that file.
    QTemporaryDir _dir;
    ThemeSwitcher _themes;
    std::unique_ptr<EditorModel> _model;
    // Built on *_model, so it must be destroyed first; cleanup keeps that order.
    std::unique_ptr<CodeEditor> _editor;

    // Creates missing parent folders so names such as "shop/Main.java" work, writes the bytes,
    // opens them as a tab and returns the view that is current afterwards, with the keyboard focus
    // on it.
    CodeView* open(const QString& name, const QByteArray& bytes)
    {
        const QString path = _dir.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        writeBytes(path, bytes);
        _model->openFile(FileEditor::opened(path, source_file::read(path)));
        _editor->focusCurrent();
        return _editor->currentView();
    }

    FindBar* findBar() const { return _editor->findBar(); }

    // The selection as UTF-8 positions.
    QPair<int, int> selection(CodeView* view) const
    {
        return {int(view->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART)),
                int(view->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND))};
    }

    // Where the hit boxes (or the current hit's frame) are, as start and end positions.
    Selections boxes(CodeView* view, int indicator = FindBar::hitIndicator) const
    {
        Selections found;
        const long length = view->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
        // Walks the indicator's runs: SCI_INDICATOREND gives where the run holding position ends,
        // and only runs whose value is nonzero are kept. For "x    y    z" with the current hit on
        // 1..5, the run 0..1 is skipped, 1..5 is kept and the rest is skipped, giving {{1, 5}}.
        for (long position = 0; position < length;) {
            const long end = view->SendScintilla(QsciScintillaBase::SCI_INDICATOREND, indicator, position);
            if (view->SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT, indicator, position) != 0)
                found.append({int(position), int(end)});
            // An end that does not move past position means there is no further run, which stops
            // the loop instead of spinning at the document's end.
            if (end <= position)
                break;
            position = end;
        }
        return found;
    }

    QString currentName() const { return _model->getFileWithIndex(_model->currentIndex()).name; }

private slots:
    void init()
    {
        _model = std::make_unique<EditorModel>();
        _editor = std::make_unique<CodeEditor>(*_model, ProjectType::java, _themes);
        _editor->setProjectRoot(_dir.path());
        _editor->resize(900, 600);
        _editor->show();
        QApplication::setActiveWindow(_editor.get());
        // Key clicks go to the focus widget, and hasFocus checks only hold in the active window,
        // so each test waits for activation first.
        QVERIFY(QTest::qWaitForWindowActive(_editor.get()));
    }

    void cleanup()
    {
        _editor.reset();
        _model.reset();
    }

    void findBarBoxesEveryHitAndStepsThroughThem_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("option");
        QTest::addColumn<Selections>("hits");
        QTest::addColumn<QString>("count");
        // "é" is two bytes: the hits after it are counted in the editor's positions.
        const QString text = QString::fromUtf8("int x1 = X2; // é x33\n");
        // Without an option the search ignores case, so "X2" at 9..10 counts; "x33" starts at byte
        // 19, after the two-byte "é" at 16..17.
        QTest::newRow("plain") << "x" << "" << Selections{{4, 5}, {9, 10}, {19, 20}} << "1 of 3";
        QTest::newRow("match case") << "x" << "Match case" << Selections{{4, 5}, {19, 20}} << "1 of 2";
        QTest::newRow("whole word") << "x33" << "Whole word" << Selections{{19, 22}} << "1 of 1";
        // The expression still ignores case, so it also takes "X2" as 9..11.
        QTest::newRow("regular expression") << "x\\d+" << "Regular expression" << Selections{{4, 6}, {9, 11}, {19, 22}}
                                            << "1 of 3";
        QTest::newRow("nothing") << "y" << "" << Selections{} << "No matches";
        // "x(" does not compile: no boxes are drawn, and the count label reports the error instead
        // of a count.
        QTest::newRow("broken expression") << "x(" << "Regular expression" << Selections{} << "Not a valid";
    }

    void findBarBoxesEveryHitAndStepsThroughThem()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, option);
        QFETCH(Selections, hits);
        QFETCH(QString, count);
        // Ctrl+F opens the bar with the find field focused.
        CodeView* view = open("A.java", QString::fromUtf8("int x1 = X2; // é x33\n").toUtf8());
        QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(findBar()->isVisible());
        QVERIFY(findBar()->findField()->hasFocus());
        // Clicks only the button whose tooltip equals the row's option; the empty option leaves
        // all three off.
        for (QAbstractButton* button : {findBar()->matchCaseButton(), findBar()->wholeWordButton(),
                                        findBar()->regularExpressionButton()}) {
            if (button->toolTip() == option)
                button->click();
        }
        // Typing searches as it goes and selects the first hit, with no Enter needed.
        QTest::keyClicks(findBar()->findField(), pattern);
        QCOMPARE(boxes(view), hits);
        QVERIFY2(findBar()->countLabel()->text().startsWith(count), qPrintable(findBar()->countLabel()->text()));
        if (hits.isEmpty())
            return;
        QCOMPARE(selection(view), hits.first());

        // Enter and F3 go forward, Shift back, both round the ends; F3 works from the text too.
        QTest::keyClick(findBar()->findField(), Qt::Key_Return);
        // A row with one hit wraps straight back to it, which value(1, first) covers.
        QCOMPARE(selection(view), hits.value(1, hits.first()));
        // From the second hit, one Shift+Return goes back to the first and the next wraps to the
        // last; with one hit both stay put.
        QTest::keyClick(findBar()->findField(), Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClick(findBar()->findField(), Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(selection(view), hits.last());
        view->setFocus();
        // From the last hit, F3 wraps round to the first.
        QTest::keyClick(view, Qt::Key_F3);
        QCOMPARE(selection(view), hits.first());
        QTest::keyClick(view, Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(selection(view), hits.last());
    }

    void currentHitShowsApartFromTheOthersInEveryTheme()
    {
        // Hits of blanks: nothing drawn in them but their boxes, the frame and the selection.
        CodeView* view = open("A.java", "x    y    z\n");
        QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
        QTest::keyClicks(findBar()->findField(), "    ");
        QCOMPARE(selection(view), (QPair<int, int>(1, 5)));
        QCOMPARE(boxes(view, FindBar::currentHitIndicator), (Selections{{1, 5}}));
        const auto middleOf = [view](int start) {
            const int x = int(view->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, start + 2));
            const int y = int(view->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0, start))
                          + int(view->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0)) / 2;
            return QPoint(x, y);
        };
        // For each theme the pixel inside the current hit (1..5) must differ from one inside the
        // other hit (6..10), and the other hit must not show primaryContainer.
        for (AppTheme theme : allAppThemes) {
            _themes.switchTheme(theme);
            // grab renders the viewport as it is drawn at this moment.
            const QImage shown = view->viewport()->grab().toImage();
            const QColor current = shown.pixelColor(middleOf(1));
            const QColor other = shown.pixelColor(middleOf(6));
            QVERIFY2(current != other, qPrintable(appThemeName(theme)));
            QVERIFY2(other != themeFor(theme).primaryContainer, qPrintable(appThemeName(theme)));
        }

        // The frame goes with the selection, and only a selected hit has one.
        QTest::keyClick(findBar()->findField(), Qt::Key_Return);
        QCOMPARE(boxes(view, FindBar::currentHitIndicator), (Selections{{6, 10}}));
        // Moving the caret off the hit removes the frame; QTRY keeps events running until that
        // happens, while both boxes remain.
        view->setCursorPosition(0, 0);
        QTRY_VERIFY(boxes(view, FindBar::currentHitIndicator).isEmpty());
        QCOMPARE(boxes(view).size(), 2);
    }

    void hitsFollowEditsAndEscapeClearsThem()
    {
        CodeView* view = open("A.java", "ab ab\n");
        view->setSelection(0, 0, 0, 2);
        // Ctrl+F with a selection puts the selected text in the find field.
        QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
        // The selection is what is looked for.
        QCOMPARE(findBar()->findField()->text(), QString("ab"));
        QCOMPARE(findBar()->hitCount(), 2);
        view->setFocus();
        // Column 5 is the end of "ab ab", so the typed " ab" adds a third hit.
        view->setCursorPosition(0, 5);
        QTest::keyClicks(view, " ab");
        // The count follows the edit only after events run, hence QTRY.
        QTRY_COMPARE(findBar()->hitCount(), 3);
        QCOMPARE(boxes(view).size(), 3);

        // Escape in the field hides the bar, clears every box and hands focus back to the view.
        QTest::keyClick(findBar()->findField(), Qt::Key_Escape);
        QVERIFY(findBar()->isHidden());
        QVERIFY(boxes(view).isEmpty());
        QVERIFY(view->hasFocus());
    }

    void replaceOneThenAllInOneUndoStep()
    {
        CodeView* view = open("A.java", "a1 a2 a3 a4\n");
        // Ctrl+H opens the bar together with its replace field.
        QTest::keyClick(view, Qt::Key_H, Qt::ControlModifier);
        QVERIFY(findBar()->replaceField()->isVisible());
        findBar()->regularExpressionButton()->click();
        QTest::keyClicks(findBar()->findField(), "a(\\d)");
        // "\\1" refers to the digit captured by "a(\\d)", so "a1" becomes "b1".
        QTest::keyClicks(findBar()->replaceField(), "b\\1");
        // Enter in the replace field replaces the selected hit and selects the next.
        QTest::keyClick(findBar()->replaceField(), Qt::Key_Return);
        QCOMPARE(view->text(), QString("b1 a2 a3 a4"));
        QCOMPARE(view->selectedText(), QString("a2"));

        // After Replace all nothing matches "a(\\d)", so the count drops to 0.
        QTest::mouseClick(buttonLabelled(findBar(), "Replace all"), Qt::LeftButton);
        QCOMPARE(view->text(), QString("b1 b2 b3 b4"));
        QCOMPARE(findBar()->hitCount(), 0);
        // The first undo reverts all three replacements of Replace all at once, the second the
        // single one made by Enter.
        view->undo();
        QCOMPARE(view->text(), QString("b1 a2 a3 a4"));
        view->undo();
        QCOMPARE(view->text(), QString("a1 a2 a3 a4"));
    }

    void goToLineTakesLineAndColumn_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("went");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("index");
        QTest::newRow("line") << "3" << true << 2 << 0;
        QTest::newRow("line and column") << "2:4" << true << 1 << 3;
        QTest::newRow("column past the end") << "2:99" << true << 1 << 6;
        QTest::newRow("line past the end") << "99" << true << 3 << 0;
        // Text that is no number leaves the caret where the test put it, at 0,1, and leaves the
        // bar open with a hint.
        QTest::newRow("no number") << "two" << false << 0 << 1;
    }

    void goToLineTakesLineAndColumn()
    {
        QFETCH(QString, typed);
        QFETCH(bool, went);
        QFETCH(int, line);
        QFETCH(int, index);
        CodeView* view = open("A.java", "first\nsecond\nthird\nfourth\n");
        view->setCursorPosition(0, 1);
        QTest::keyClick(view, Qt::Key_G, Qt::ControlModifier);
        GoToLineBar* bar = _editor->goToLineBar();
        QVERIFY(bar->field()->hasFocus());
        // The field starts out holding the caret's line, 1-based.
        QCOMPARE(bar->field()->text(), QString("1"));
        bar->field()->clear();
        QTest::keyClicks(bar->field(), typed);
        QTest::keyClick(bar->field(), Qt::Key_Return);
        int atLine = -1;
        int atIndex = -1;
        view->getCursorPosition(&atLine, &atIndex);
        QCOMPARE(QPair(atLine, atIndex), QPair(line, index));
        // The bar closes and focus returns to the view only when the jump was made.
        QCOMPARE(bar->isHidden(), went);
        QCOMPARE(view->hasFocus(), went);
        if (!went)
            QVERIFY(!bar->hint()->text().isEmpty());
    }

    void keysSwitchAndCloseTabs()
    {
        open("c.java", "c");
        open("b.java", "b");
        CodeView* a = open("a.java", "a");
        // New tabs go first, so after these opens the order is a, b, c. Ctrl+Tab and Ctrl+PageDown
        // move right, Ctrl+Shift+Tab (sent as Backtab) and Ctrl+PageUp move left, and both wrap: c
        // to a, then a back to c.
        const QList<QPair<QKeyCombination, QString>> steps{
            {Qt::CTRL | Qt::Key_Tab, "b.java"},
            {Qt::CTRL | Qt::Key_PageDown, "c.java"},
            {Qt::CTRL | Qt::Key_Tab, "a.java"},
            {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, "c.java"},
            {Qt::CTRL | Qt::Key_PageUp, "b.java"},
        };
        QCOMPARE(currentName(), QString("a.java"));
        for (const auto& [keys, name] : steps) {
            // Each key goes to whatever holds focus, so the check below also shows that switching
            // handed focus to the new view.
            QTest::keyClick(QApplication::focusWidget(), keys.key(), keys.keyboardModifiers());
            QCOMPARE(currentName(), name);
            QCOMPARE(QApplication::focusWidget(), _editor->currentView());
        }
        Q_UNUSED(a);

        // Ctrl+W closes the current tab, b.java, without asking, since it has no edits.
        QTest::keyClick(_editor->currentView(), Qt::Key_W, Qt::ControlModifier);
        QCOMPARE(_model->numberOfFiles(), 2);
        QVERIFY(_model->indexOfPath(_dir.filePath("b.java")) < 0);

        // With unsaved edits Ctrl+W asks first, and "Cancel" keeps the tab.
        QTest::keyClicks(_editor->currentView(), "edit");
        QTest::keyClick(_editor->currentView(), Qt::Key_W, Qt::ControlModifier);
        auto* popup = _editor->findChild<UnsavedFilePopup*>();
        QTRY_VERIFY(popup && popup->isVisible());
        QPushButton* cancel = buttonLabelled(popup, "Cancel");
        QVERIFY(cancel && cancel->isVisible());
        QTest::mouseClick(cancel, Qt::LeftButton);
        QTRY_VERIFY(!popup->isVisible());
        QCOMPARE(_model->numberOfFiles(), 2);
    }

    void tabsTellSameNamesApartAndCloseOnAMiddleClick()
    {
        open("shop/Main.java", "a");
        open("admin/Main.java", "b");
        open("Other.java", "c");
        TabStrip* strip = _editor->tabStrip();
        // Tab order is newest first: Other.java, admin/Main.java, shop/Main.java. A name shared by
        // two tabs gets its folder after a dash, and the tooltip is the path below the project
        // root.
        QCOMPARE(strip->tabLabel(1), QString("Main.java \u2014 admin"));
        QCOMPARE(strip->tabLabel(2), QString("Main.java \u2014 shop"));
        QCOMPARE(strip->labelButton(2)->toolTip(), QString("shop/Main.java"));
        QCOMPARE(strip->labelButton(0)->toolTip(), QString("Other.java"));

        // A middle click closes admin/Main.java, after which the remaining Main.java is unique and
        // loses its folder.
        QTest::mouseClick(strip->labelButton(1), Qt::MiddleButton);
        QCOMPARE(_model->numberOfFiles(), 2);
        QCOMPARE(strip->tabLabel(1), QString("Main.java"));
    }

    void pickingAFileGivesItsTextTheKeyboard()
    {
        // Uses its own FileDetail over a separate folder holding a .tig file, so the fixture's
        // editor plays no part.
        QTemporaryDir root;
        writeBytes(root.filePath("Main.tig"), "print(1)\n");
        ThemeSwitcher themes;
        FileDetail detail(ProjectService().load(root.path()), themes);
        detail.resize(800, 600);
        detail.show();
        QApplication::setActiveWindow(&detail);
        QVERIFY(QTest::qWaitForWindowActive(&detail));
        QSignalSpy opened(&detail, &FileDetail::entryOpened);
        detail.showEntry(root.filePath("Main.tig"));
        // The entry is read before it opens, so the test waits for entryOpened; after that the
        // keyboard must be in the new view.
        QVERIFY(opened.wait());
        QCOMPARE(QApplication::focusWidget(), detail.codeEditor()->currentView());
    }
};

QTEST_MAIN(EditorKeysTest)
#include "tst_editor_keys.moc"

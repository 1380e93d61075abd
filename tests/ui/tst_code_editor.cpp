/*
 * Drives a shown CodeEditor over a real EditorModel the way a user would, typing keys and clicking
 * its tab strip, popup and changed-on-disk bar. init builds a new model and editor for each test.
 * open() passes each file through the same read path the application uses, so tab text is the
 * normalised text and saves go back through the file's remembered format. Outside changes are made
 * with shell commands. QTRY waits cover what the editor learns later: disk notifications, the
 * unsaved-file popup and background styling.
 */
#include "../core/file_bytes.h"
#include "../core/outside_change.h"
#include "button_lookup.h"
#include "look/theme_switcher.h"
#include "components/editor/changed_on_disk_bar.h"
#include "components/editor/code_editor.h"
#include "components/editor/code_view.h"
#include "editing/editor_model.h"
#include "components/editor/tab_strip.h"
#include "components/popups/unsaved_file_popup.h"
#include "../core/test_settings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QPointer>
#include <QTest>
#include <QAbstractButton>

namespace {

QByteArray numberedLines(int count, const QByteArray& first)
{
    QByteArray text = first + "\n";
    for (int line = 1; line < count; ++line)
        text += "line " + QByteArray::number(line) + " of the file\n";
    return text;
}

} // namespace

class CodeEditorTest : public QObject {
    Q_OBJECT

public:
    static void initMain() { test_settings::isolate(); }

private:
    QTemporaryDir _dir;
    ThemeSwitcher _themes;
    std::unique_ptr<EditorModel> _model;
    std::unique_ptr<CodeEditor> _editor;

    FileEditor& open(const QString& name, const QByteArray& bytes)
    {
        const QString path = _dir.filePath(name);
        writeBytes(path, bytes);
        _model->openFile(FileEditor::opened(path, source_file::read(path)));
        // A newly opened file goes to the front of the tabs, so index 0 is the entry just opened.
        return _model->getFileWithIndex(0);
    }

    void type(FileEditor& entry, const QString& text)
    {
        // Only the current tab's view is shown to take the keys, so the entry is made current
        // first. The cursor goes to the very start, which is why typed text appears as a prefix,
        // as in "xyzprint(1)".
        _model->changeIndexTo(_model->indexOf(entry));
        CodeView* view = _editor->viewOf(entry);
        view->setFocus();
        view->setCursorPosition(0, 0);
        QTest::keyClicks(view, text);
    }

    QStringList tabLabels() const
    {
        QStringList labels;
        for (int index = 0; index < _model->numberOfFiles(); ++index)
            labels << _editor->tabStrip()->tabLabel(index);
        return labels;
    }

    QString currentName() const { return _model->getFileWithIndex(_model->currentIndex()).name; }

    ChangedOnDiskBar* diskBar() const { return _editor->changedOnDiskBar(); }

    UnsavedFilePopup* popup() const { return _editor->findChild<UnsavedFilePopup*>(); }

    void pressCloseOf(const FileEditor& entry)
    {
        QTest::mouseClick(_editor->tabStrip()->closeButton(_model->indexOf(entry)), Qt::LeftButton);
    }

private slots:
    void init()
    {
        _model = std::make_unique<EditorModel>();
        _editor = std::make_unique<CodeEditor>(*_model, ProjectType::tiger, _themes);
        _editor->resize(800, 600);
        _editor->show();
        // Key clicks reach the focused view only while the window is active, so each test waits
        // for activation before typing.
        QApplication::setActiveWindow(_editor.get());
        QVERIFY(QTest::qWaitForWindowActive(_editor.get()));
    }

    void cleanup()
    {
        // The editor was built over *_model, so it is destroyed first and never outlives the model
        // it refers to.
        _editor.reset();
        _model.reset();
    }

    void editsSurviveEverythingButAClose()
    {
        FileEditor& a = open("a.tig", "let in end\n");
        FileEditor& b = open("b.tig", "print(1)\n");
        type(b, "xyz");
        // b, opened last, comes first in the tab strip, and only b carries the unsaved marker.
        QCOMPARE(tabLabels(), (QStringList{"b.tig" + TabStrip::unsavedMarker.toString(), "a.tig"}));

        // The tab switch, theme switch, style change, resize, save of another tab and opening of a
        // new file all disturb what surrounds b's view, and none of them may lose b's typing.
        QTest::mouseClick(_editor->tabStrip()->labelButton(_model->indexOf(a)), Qt::LeftButton);
        QCOMPARE(_editor->currentView(), _editor->viewOf(a));
        _themes.switchTheme(AppTheme::fusion);
        EditorModelStyle taller = _model->style();
        taller.editorHeight = 900;
        _model->setStyle(taller);
        _editor->resize(500, 400);
        type(a, "q");
        QVERIFY(_editor->saveCurrent());
        FileEditor& c = open("c.tig", "c");
        QCOMPARE(currentName(), QString("c.tig"));

        // The view shows no final line feed because reading drops it. b's disk bytes are still the
        // original ones, while a's save restored a's final line feed.
        QCOMPARE(_editor->viewOf(b)->text(), QString("xyzprint(1)"));
        QVERIFY(b.hasUnsavedEdits);
        QCOMPARE(bytesOf(b.path), QByteArray("print(1)\n"));
        QCOMPARE(bytesOf(a.path), QByteArray("qlet in end\n"));
        Q_UNUSED(c);
    }

    void restylingKeepsTheTabsAndOnlyANewFileRebuildsThem()
    {
        FileEditor& a = open("a.tig", "a");
        open("b.tig", "b");
        // A QPointer turns null once its button is deleted, which tells a reused button from a
        // rebuilt one.
        const QPointer<QAbstractButton> firstLabel = _editor->tabStrip()->labelButton(0);
        EditorModelStyle restyled = _model->style();
        restyled.editorHeight += 120;
        restyled.fileNameColor = QColor(Qt::yellow);
        _model->setStyle(restyled);
        _model->changeIndexTo(_model->indexOf(a));
        // Runs pending deleteLater calls now, so a replaced label button would already be gone
        // when compared.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(_editor->tabStrip()->labelButton(0), firstLabel.data());
        QVERIFY(firstLabel->styleSheet().contains(QColor(Qt::yellow).name()));
        QCOMPARE(tabLabels(), (QStringList{"b.tig", "a.tig"}));

        open("c.tig", "c");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A new file changes the tab list, so the old buttons are deleted and the pointer reads
        // null.
        QVERIFY(!firstLabel);
        QCOMPARE(tabLabels(), (QStringList{"c.tig", "b.tig", "a.tig"}));
    }

    void undoingBackToTheSavedTextClearsTheMarker()
    {
        FileEditor& a = open("a.tig", "x");
        type(a, "y");
        QVERIFY(a.hasUnsavedEdits);
        // One undo returns to the text that was read, so the unsaved state follows the text
        // itself, not the number of edits.
        _editor->viewOf(a)->undo();
        QVERIFY(!a.hasUnsavedEdits);
        QCOMPARE(tabLabels(), QStringList{"a.tig"});
    }

    void closingATabWithoutEditsAsksNothing()
    {
        FileEditor& a = open("a.tig", "a");
        FileEditor& b = open("b.tig", "b");
        type(b, "edit");
        _model->changeIndexTo(_model->indexOf(a));
        // The other tab's edits are not this tab's business.
        pressCloseOf(a);
        // a has no edits, so no popup appears and the tab closes at once.
        QVERIFY(!popup());
        QCOMPARE(tabLabels(), QStringList{"b.tig" + TabStrip::unsavedMarker.toString()});
        QCOMPARE(_editor->viewOf(b)->text(), QString("editb"));
    }

    void closingATabWithEditsAsksAboutThatTab_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QByteArray>("onDisk");
        // b was opened with CRLF endings, so the saved bytes keep CRLF.
        QTest::newRow("save it") << "Save it" << true << QByteArray("editb\r\n");
        QTest::newRow("close without saving") << "Close without saving" << true << QByteArray("b\r\n");
        // An empty answer stands for pressing Escape, which leaves the tab open and the file
        // untouched.
        QTest::newRow("escape") << "" << false << QByteArray("b\r\n");
    }

    void closingATabWithEditsAsksAboutThatTab()
    {
        QFETCH(QString, answer);
        QFETCH(bool, closed);
        QFETCH(QByteArray, onDisk);
        FileEditor& b = open("b.tig", "b\r\n");
        FileEditor& a = open("a.tig", "a");
        type(b, "edit");
        _model->changeIndexTo(_model->indexOf(a));
        const QString path = b.path;
        pressCloseOf(b);
        // The popup opens later than the click, so it is polled for.
        QTRY_VERIFY(popup() && popup()->isVisible());
        QCOMPARE(popup()->windowTitle(), QString("Unsaved file!"));
        if (answer.isEmpty())
            QTest::keyClick(popup(), Qt::Key_Escape);
        else
            QTest::mouseClick(buttonLabelled(popup(), answer), Qt::LeftButton);
        QTRY_VERIFY(!popup() || !popup()->isVisible());
        // indexOfPath gives -1 for a path no longer open, so a negative index means the tab
        // closed.
        QCOMPARE(_model->indexOfPath(path) < 0, closed);
        QCOMPARE(bytesOf(path), onDisk);
    }

    void controlOrMetaSSavesTheActiveTab_data()
    {
        QTest::addColumn<Qt::KeyboardModifier>("modifier");
        QTest::newRow("control") << Qt::ControlModifier;
        QTest::newRow("meta") << Qt::MetaModifier;
    }

    void controlOrMetaSSavesTheActiveTab()
    {
        QFETCH(Qt::KeyboardModifier, modifier);
        FileEditor& a = open("a.java", "class A {}\r\n");
        type(a, "final ");
        QTest::keyClick(_editor->viewOf(a), Qt::Key_S, modifier);
        // The typed word is saved in front of the old text, and the final CRLF is restored.
        QCOMPARE(bytesOf(a.path), QByteArray("final class A {}\r\n"));
        QVERIFY(!a.hasUnsavedEdits);
        QCOMPARE(_editor->viewOf(a)->text(), QString("final class A {}"));
    }

    void unchangedSaveKeepsTheBytes()
    {
        // Two CRLFs in a row make an empty line, which must survive a save with no edits.
        const QByteArray bytes("a\r\n\r\nb\r\n");
        FileEditor& a = open("a.tig", bytes);
        QTest::keyClick(_editor->viewOf(a), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(bytesOf(a.path), bytes);
    }

    void failedSaveIsShownAndTheTabStaysUnsaved()
    {
        QTemporaryDir other;
        const QString path = other.filePath("gone.tig");
        // The file sits in its own temporary folder. Removing that whole folder makes the later
        // write fail outright.
        writeBytes(path, "x");
        _model->openFile(FileEditor::opened(path, source_file::read(path)));
        FileEditor& entry = _model->getFileWithIndex(0);
        type(entry, "y");
        QVERIFY(other.remove());
        QVERIFY(!_editor->saveCurrent());
        // The error text names the path that could not be written.
        QVERIFY2(_editor->saveError().contains(path), qPrintable(_editor->saveError()));
        QVERIFY(entry.hasUnsavedEdits);
        QCOMPARE(_editor->viewOf(entry)->text(), QString("yx"));
    }

    void readErrorTabsAreReadOnly()
    {
        // These three bytes do not read as text, so the tab shows an error message in place of
        // content.
        FileEditor& binary = open("binary.dat", QByteArray("\xff\xfe\x00", 3));
        QVERIFY(binary.readOnly);
        QVERIFY(_editor->viewOf(binary)->isReadOnly());
        QVERIFY(_editor->viewOf(binary)->text().startsWith("Error reading file: "));
        // The save reports success yet leaves the bytes alone, so the error message shown in the
        // view never reaches the file.
        QVERIFY(_editor->saveCurrent());
        QCOMPARE(bytesOf(binary.path), QByteArray("\xff\xfe\x00", 3));
    }

    void otherEncodingsAndNulBytesKeepTheirBytesOnSave_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("readOnly");
        const QString text = "hello world\nsecond line\n";
        const auto withMark = QStringConverter::Flag::WriteBom;
        QTest::newRow("utf-16le") << QByteArray(QStringEncoder(QStringConverter::Utf16LE, withMark).encode(text)) << false;
        QTest::newRow("utf-32be") << QByteArray(QStringEncoder(QStringConverter::Utf32BE, withMark).encode(text)) << false;
        // The same UTF-16 bytes without a byte order mark open read-only.
        QTest::newRow("utf-16le without byte order mark")
            << QByteArray(QStringEncoder(QStringConverter::Utf16LE).encode(text)) << true;
        QTest::newRow("nul in utf-8") << QByteArray("ab\0cd\n", 6) << true;
    }

    void otherEncodingsAndNulBytesKeepTheirBytesOnSave()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, readOnly);
        FileEditor& entry = open("text.tig", bytes);
        QCOMPARE(entry.readOnly, readOnly);
        // A read-only tab saves successfully without changing its bytes.
        if (readOnly) {
            QVERIFY(_editor->saveCurrent());
            QCOMPARE(bytesOf(entry.path), bytes);
            return;
        }
        QCOMPARE(_editor->viewOf(entry)->text(), QString("hello world\nsecond line"));
        // What the save writes comes from the tab alone.
        QVERIFY(QFile::remove(entry.path));
        QVERIFY(_editor->saveCurrent());
        QCOMPARE(bytesOf(entry.path), bytes);
    }

    void aNulCharacterInTheTextIsSavedWithWhatFollowsIt()
    {
        FileEditor& entry = open("a.tig", "ab\n");
        CodeView* view = _editor->viewOf(entry);
        view->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 1);
        // SCI_ADDTEXT with length 1 inserts one NUL at position 1, between a and b. The saved
        // bytes must still hold b and the line feed after it.
        view->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 1, "\0");
        QVERIFY(_editor->saveCurrent());
        QCOMPARE(bytesOf(entry.path), QByteArray("a\0b\n", 4));
    }

    void anUntouchedTabFollowsTheDiskKeepingItsPlace_data()
    {
        QTest::addColumn<QString>("change");
        // The first command rewrites the same file. The second replaces it with a new file through
        // a rename.
        QTest::newRow("written in place") << "cat new.txt > a.tig";
        QTest::newRow("replaced by a rename") << "cp new.txt a.tmp && mv a.tmp a.tig";
    }

    void anUntouchedTabFollowsTheDiskKeepingItsPlace()
    {
        QFETCH(QString, change);
        FileEditor& entry = open("a.tig", numberedLines(300, "first"));
        CodeView* view = _editor->viewOf(entry);
        view->setCursorPosition(250, 3);
        view->setFirstVisibleLine(200);
        writeBytes(_dir.filePath("new.txt"), numberedLines(300, "changed"));

        runShell(_dir.path(), change);
        QTRY_VERIFY(view->text().startsWith("changed\n"));
        int line = 0;
        int index = 0;
        view->getCursorPosition(&line, &index);
        QCOMPARE(line, 250);
        QCOMPARE(index, 3);
        QCOMPARE(view->firstVisibleLine(), 200);
        // The tab had no edits, so it reloads without asking and the disk bar stays hidden.
        QVERIFY(!entry.hasUnsavedEdits);
        QVERIFY(entry.code.startsWith("changed\n"));
        QVERIFY(diskBar()->isHidden());

        // Still followed after the first change, whichever way it came.
        runShell(_dir.path(), "printf 'third\\n' > a.tig");
        // The new content is one line, "third\n", which the view shows without its final line
        // feed.
        QTRY_COMPARE(view->text(), QString("third"));
    }

    void anEditedTabAsksWhichVersionToKeep_data()
    {
        QTest::addColumn<bool>("reload");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("savedBytes");
        QTest::newRow("reload") << true << "theirs" << QByteArray("theirs\n");
        QTest::newRow("keep my version") << false << "mine base" << QByteArray("mine base\n");
    }

    void anEditedTabAsksWhichVersionToKeep()
    {
        QFETCH(bool, reload);
        QFETCH(QString, shown);
        QFETCH(QByteArray, savedBytes);
        FileEditor& entry = open("a.tig", "base\n");
        type(entry, "mine ");
        runShell(_dir.path(), "printf 'theirs\\n' > a.tig");
        QTRY_VERIFY(diskBar()->isVisible());
        // The bar appears, but the typed text stays until the user chooses.
        QCOMPARE(_editor->viewOf(entry)->text(), QString("mine base"));

        QTest::mouseClick(reload ? diskBar()->reloadButton() : diskBar()->keepButton(), Qt::LeftButton);
        QTRY_VERIFY(diskBar()->isHidden());
        QCOMPARE(_editor->viewOf(entry)->text(), shown);
        // Reloading leaves nothing unsaved. Keeping leaves the typed text unsaved, and the next
        // save writes it over the outside version.
        QCOMPARE(entry.hasUnsavedEdits, !reload);
        QVERIFY(_editor->saveCurrent());
        QCOMPARE(bytesOf(entry.path), savedBytes);
    }

    void aSaveOverAFileChangedSinceItWasReadAsksFirst()
    {
        FileEditor& entry = open("a.tig", "base\n");
        type(entry, "mine ");
        // The save comes before the editor heard of the change.
        runShell(_dir.path(), "printf 'theirs\\n' > a.tig");
        // The save is refused because the file no longer matches what was read. The outside bytes
        // stay and the disk bar appears.
        QVERIFY(!_editor->saveCurrent());
        QCOMPARE(bytesOf(entry.path), QByteArray("theirs\n"));
        QVERIFY(diskBar()->isVisible());
        QVERIFY(entry.hasUnsavedEdits);

        // Choosing to keep this version allows overwriting, so the next save goes through.
        QTest::mouseClick(diskBar()->keepButton(), Qt::LeftButton);
        QVERIFY(_editor->saveCurrent());
        QCOMPARE(bytesOf(entry.path), QByteArray("mine base\n"));
    }

    void aDeletedFileMarksItsTabAndASaveWritesItAgain()
    {
        FileEditor& entry = open("a.tig", "kept\n");
        runShell(_dir.path(), "rm a.tig");
        // The tab stays open with the deleted marker, and its view keeps the text.
        QTRY_COMPARE(tabLabels(), QStringList{"a.tig" + TabStrip::deletedMarker.toString()});
        QCOMPARE(_editor->viewOf(entry)->text(), QString("kept"));

        // Saving recreates the file and removes the marker.
        QVERIFY(_editor->saveCurrent());
        QCOMPARE(bytesOf(entry.path), QByteArray("kept\n"));
        QCOMPARE(tabLabels(), QStringList{"a.tig"});
    }

    void aJumpToTheEndOfAHugeFilePaintsBeforeEverythingIsStyled()
    {
        QByteArray text;
        // 60,000 lines plus a final one, so styling all of them takes long enough to notice.
        for (int line = 0; line < 60'000; ++line)
            text += "let var x" + QByteArray::number(line) + " := 10 in x /* comment */ end\n";
        text += "let var last := 1 in last end\n";
        FileEditor& entry = open("huge.tig", text);
        CodeView* view = _editor->viewOf(entry);
        view->setFocus();
        // repaint paints at once, so the styling needed for the visible top happens here.
        view->viewport()->repaint();
        const auto styledEnd = [view] { return view->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED); };
        const long length = view->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);

        QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
        view->viewport()->repaint();
        QCOMPARE(view->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS), length);
        // After Ctrl+End the cursor is at the document length, yet styling reached less than half
        // of it, so painting the end did not wait for everything before it.
        QVERIFY2(styledEnd() < length / 2, "the jump styled the whole file before painting");
        QTest::keyClicks(view, " typed");
        QVERIFY(view->wholeText().endsWith("end typed"));

        // Styling finishes in the background within 30 seconds. The last "end" then has a style
        // other than the default 0.
        QTRY_COMPARE_WITH_TIMEOUT(styledEnd(), view->SendScintilla(QsciScintillaBase::SCI_GETLENGTH), 30'000);
        const long keyword = view->wholeText().lastIndexOf("end");
        QVERIFY(view->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, keyword) != 0);
    }

    void noOpenFilesShowsNothing()
    {
        FileEditor& a = open("a.tig", "a");
        QVERIFY(_editor->tabStrip()->isVisible());
        // a has no edits, so the close completes without a popup. With no tabs left the strip
        // hides and there is no current view.
        _editor->requestClose(a);
        QVERIFY(!_editor->tabStrip()->isVisible());
        QVERIFY(!_editor->currentView());
    }
};

QTEST_MAIN(CodeEditorTest)
#include "tst_code_editor.moc"

/*
 * Qt Test case that drives a CodeEditorPage inside a Navigator over a temporary project folder
 * holding two Tiger files. Before each test, init builds a fresh folder, navigator, context and
 * page; cleanup tears them down again. The helpers let tests open a file through the file provider
 * and wait for FileDetail to report it, type into the current editor view, and find the
 * unsaved-files prompt or a visible folder dialog. The tests cover tabs surviving theme switches
 * and folder trashing or renaming, the prompt shown before leaving, closing or switching projects,
 * Ctrl+S from any focused pane, and which file Run compiles, saves first or stops.
 */
#include "button_lookup.h"
#include "../core/env_guard.h"
#include "../core/fake_tools.h"
#include "../core/file_write_blocker.h"
#include "scripted_directory_picker.h"

#include "shell/app_context.h"
#include "shell/file_dialog_directory_picker.h"
#include "shell/navigator.h"
#include "shell/router.h"
#include "look/theme_switcher.h"
#include "components/app_bar/editor_app_bar.h"
#include "components/app_bar/run_button.h"
#include "components/app_bar/run_controller.h"
#include "components/editor/code_editor.h"
#include "components/editor/code_view.h"
#include "editing/editor_model.h"
#include "components/file_detail/file_detail.h"
#include "components/file_tree/file_provider.h"
#include "components/file_tree/file_tree.h"
#include "components/file_tree/tree_view.h"
#include "components/output_box/output_box.h"
#include "components/output_box/output_view.h"
#include "components/popups/unsaved_file_popup.h"
#include "model/node.h"
#include "model/project.h"
#include "model/project_service.h"
#include "output/file_utils.h"
#include "prefs/shared_prefs_handler.h"
#include "pages/workspace/code_editor_page.h"
#include "pages/workspace/logo_backdrop.h"
#include "../core/test_settings.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class WorkspacePageTest : public QObject {
    Q_OBJECT

public:
    // QTEST_MAIN calls initMain before it constructs the QApplication, so whatever
    // test_settings::isolate sets up already holds when the first widget is built.
    static void initMain() { test_settings::isolate(); }

private:
    // Recreated in init for every test, so each test starts from the same two files on disk.
    std::unique_ptr<QTemporaryDir> _dir;
    // Shared by every test; each AppContext built in init or in the open-project test refers to
    // it.
    ThemeSwitcher _themes;
    ScriptedDirectoryPicker _picker;
    std::unique_ptr<Navigator> _navigator;
    std::unique_ptr<AppContext> _context;
    // The real folder dialog picker, used only through _dialogContext in the open-project test;
    // the other tests use the scripted _picker.
    FileDialogDirectoryPicker _dialogPicker;
    std::unique_ptr<AppContext> _dialogContext;
    // A QPointer turns null once the page is deleted, which is what lets leavePopup return nullptr
    // after the page has gone instead of touching freed memory.
    QPointer<CodeEditorPage> _page;

    bool openFile(const QString& name)
    {
        // The spy exists before selectEntity runs. QSignalSpy::wait only counts emissions that
        // arrive after it starts waiting, within its default five-second timeout.
        QSignalSpy opened(_page->fileDetail(), &FileDetail::entryOpened);
        _page->fileProvider().selectEntity(_dir->filePath(name));
        return opened.wait();
    }

    void edit(const QString& text)
    {
        // Keys go to whichever tab is current. They land at the cursor, which on a freshly opened
        // file is the start, so typing "x" into main.tig gives "xlet in end".
        CodeView* view = _page->fileDetail()->codeEditor()->currentView();
        view->setFocus();
        QTest::keyClicks(view, text);
    }

    // Looked up on each call rather than kept, because the prompt is only created when leaving
    // with unsaved edits.
    UnsavedFilePopup* leavePopup() const { return _page ? _page->findChild<UnsavedFilePopup*>() : nullptr; }

    // The dialog opened by FileDialogDirectoryPicker is not reachable from the page, so the
    // top-level widgets are scanned and the first visible QFileDialog is returned.
    static QFileDialog* openFileDialog()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }

private slots:
    void init()
    {
        // Settings written by an earlier test, such as the Tiger path set by the run tests, would
        // otherwise leak into this one.
        test_settings::clear();
        _dir = std::make_unique<QTemporaryDir>();
        // The edit and save checks further down compare against these exact texts.
        writeText(_dir->filePath("main.tig"), "let in end\n");
        writeText(_dir->filePath("other.tig"), "print(1)\n");
        _navigator = std::make_unique<Navigator>();
        _context = std::make_unique<AppContext>(AppContext{_themes, *_navigator, _picker});
        // A plain widget sits under the page, so the page starts at depth 2 and leaving it shows
        // as depth 1.
        _navigator->push(new QWidget);
        _page = new CodeEditorPage(ProjectService().load(_dir->path()), *_context);
        _navigator->push(_page);
        _navigator->resize(1200, 800);
        _navigator->show();
    }

    // Order matters: the navigator and what was pushed onto it go first, then the contexts the
    // pages were built with, and the temporary folder last.
    void cleanup()
    {
        _navigator.reset();
        _context.reset();
        _dialogContext.reset();
        _dir.reset();
    }

    void selectionOpensTabsAndEditsSurviveThemeChanges()
    {
        QVERIFY(_page->fileProvider().selectedEntity().isEmpty());
        QVERIFY(openFile("main.tig"));
        edit("x");
        // A cache key identifies the pixmap's data, so a different key after the switch shows the
        // backdrop took a new logo.
        const qint64 tigerLogo = _page->findChild<LogoBackdrop*>()->logo().cacheKey();
        _themes.switchTheme(AppTheme::fusion);
        QVERIFY(_page->findChild<LogoBackdrop*>()->logo().cacheKey() != tigerLogo);
        QVERIFY(openFile("other.tig"));
        // Selecting main.tig again goes through selectEntity without waiting for entryOpened. The
        // checks below show it brings the existing tab to the front: there are still 2 files,
        // main.tig is current, and its edit is kept.
        _page->fileProvider().selectEntity(_dir->filePath("main.tig"));
        const EditorModel& model = _page->fileDetail()->editorModel();
        QCOMPARE(model.numberOfFiles(), 2);
        QCOMPARE(model.getFileWithIndex(model.currentIndex()).name, QString("main.tig"));
        QCOMPARE(_page->fileDetail()->codeEditor()->currentView()->text(), QString("xlet in end"));
    }

    // The tab of a file inside a trashed folder is marked at once, with its edits kept: the file's
    // own folder moves along, so no watch would tell.
    void trashingAFolderMarksItsOpenFilesDeleted()
    {
        // The file lies two levels under the trashed folder, so the check covers more than direct
        // children.
        QVERIFY(QDir(_dir->path()).mkpath("lib/deep"));
        writeText(_dir->filePath("lib/deep/util.tig"), "print(2)\n");
        openFile("main.tig");
        openFile("lib/deep/util.tig");
        edit("x");
        _page->fileTree()->deleteEntry(_dir->filePath("lib"));
        QVERIFY(!QFileInfo::exists(_dir->filePath("lib")));
        const EditorModel& model = _page->fileDetail()->editorModel();
        // The tab is still found by its old path: it stays open, is marked deleted and keeps the
        // typed "x".
        const FileEditor& util = model.getFileWithIndex(model.indexOfPath(_dir->filePath("lib/deep/util.tig")));
        QCOMPARE(util.diskState, DiskState::deleted);
        QVERIFY(util.hasUnsavedEdits);
        // A tab outside the trashed folder is left as it was read.
        QCOMPARE(model.getFileWithIndex(model.indexOfPath(_dir->filePath("main.tig"))).diskState, DiskState::asRead);
    }

    void renamingAFolderTakesItsOpenFilesAlong()
    {
        QVERIFY(QDir(_dir->path()).mkpath("lib/deep"));
        writeText(_dir->filePath("lib/deep/util.tig"), "print(2)\n");
        openFile("lib/deep/util.tig");
        edit("x");
        _page->fileTree()->renameEntry(_dir->filePath("lib"), "src");
        const EditorModel& model = _page->fileDetail()->editorModel();
        // After the rename, no tab answers to the old path; the same tab is found under src.
        QCOMPARE(model.indexOfPath(_dir->filePath("lib/deep/util.tig")), -1);
        const FileEditor& util = model.getFileWithIndex(model.indexOfPath(_dir->filePath("src/deep/util.tig")));
        QVERIFY(util.hasUnsavedEdits);
        // Saving writes to the renamed path, does not bring lib back, and clears the tab's disk
        // state to asRead.
        QVERIFY(_page->fileDetail()->codeEditor()->saveAll());
        QCOMPARE(readText(_dir->filePath("src/deep/util.tig")), QString("xprint(2)\n"));
        QVERIFY(!QFileInfo::exists(_dir->filePath("lib")));
        QCOMPARE(util.diskState, DiskState::asRead);
    }

    void leavingWithoutEditsAsksNothing()
    {
        QVERIFY(openFile("main.tig"));
        QTest::mouseClick(_page->appBar()->backButton(), Qt::LeftButton);
        QVERIFY(!leavePopup());
        // Only the placeholder widget pushed in init is left.
        QCOMPARE(_navigator->depth(), 1);
    }

    void leavingWithEditsAsksOnce_data()
    {
        // answer is the prompt button to click, depthAfter is the navigator depth expected
        // afterwards, and onDisk is main.tig's text expected afterwards.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("depthAfter");
        QTest::addColumn<QString>("onDisk");
        // Stay keeps the page (depth 2) and the file unchanged; the other two answers pop the
        // page, and only Save all writes the "x" to disk.
        QTest::newRow("stay") << "Stay" << 2 << "let in end\n";
        QTest::newRow("discard") << "Leave without saving" << 1 << "let in end\n";
        QTest::newRow("save") << "Save all" << 1 << "xlet in end\n";
    }

    void leavingWithEditsAsksOnce()
    {
        QFETCH(QString, answer);
        QFETCH(int, depthAfter);
        QFETCH(QString, onDisk);
        QVERIFY(openFile("main.tig"));
        edit("x");
        QTest::mouseClick(_page->appBar()->backButton(), Qt::LeftButton);
        // QTRY_VERIFY polls, so a prompt that is shown a little after the click still passes.
        QTRY_VERIFY(leavePopup() && leavePopup()->isVisible());
        QCOMPARE(leavePopup()->windowTitle(), QString("Unsaved files!"));
        QTest::mouseClick(buttonLabelled(leavePopup(), answer), Qt::LeftButton);
        QTRY_COMPARE(_navigator->depth(), depthAfter);
        QCOMPARE(readText(_dir->filePath("main.tig")), onDisk);
    }

    void newProjectWaitsForTheAnswer()
    {
        QVERIFY(openFile("main.tig"));
        edit("x");
        // The spy shows that no new-project request goes out while the prompt waits, nor after
        // Stay.
        QSignalSpy requested(_page.data(), &CodeEditorPage::newProjectRequested);
        QTest::mouseClick(_page->appBar()->newProjectButton(), Qt::LeftButton);
        QTRY_VERIFY(leavePopup() && leavePopup()->isVisible());
        QCOMPARE(requested.size(), 0);
        QTest::mouseClick(buttonLabelled(leavePopup(), "Stay"), Qt::LeftButton);
        QCOMPARE(requested.size(), 0);
        // The editor page is still on top after choosing Stay.
        QCOMPARE(_navigator->top(), _page.data());
    }

    void openProjectAfterThePromptShowsThePicker_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("discard") << "Leave without saving";
        QTest::newRow("save") << "Save all";
    }

    // With the real folder dialog: one owned by the prompt would vanish with it.
    void openProjectAfterThePromptShowsThePicker()
    {
        QFETCH(QString, answer);
        QTemporaryDir other;
        // This context carries the real dialog picker instead of the scripted one.
        _dialogContext = std::make_unique<AppContext>(AppContext{_themes, *_navigator, _dialogPicker});
        // Where an opened project goes is the router's to decide, so it runs the workspace here.
        Router router(*_dialogContext);
        QVERIFY(router.openProject(_dir->path(), PageSlot::inPlace));
        // The router put its own page on top, so _page is pointed at it; openFile and edit work on
        // _page.
        _page = qobject_cast<CodeEditorPage*>(_navigator->top());
        QVERIFY(openFile("main.tig"));
        edit("x");

        QTest::mouseClick(_page->appBar()->openProjectButton(), Qt::LeftButton);
        QTRY_VERIFY(leavePopup() && leavePopup()->isVisible());
        // As under a window manager, the prompt is the active window while it is answered.
        QApplication::setActiveWindow(leavePopup());
        QVERIFY(QTest::qWaitForWindowActive(leavePopup()));
        QTest::mouseClick(buttonLabelled(leavePopup(), answer), Qt::LeftButton);
        // The dialog opens after the prompt's answer, so it is polled for.
        QTRY_VERIFY(openFileDialog());
        QFileDialog* dialog = openFileDialog();
        // The dialog is set to the parent folder and the other temporary folder is selected in it;
        // accept is a slot, so invokeMethod can call it by name.
        dialog->setDirectory(QFileInfo(other.path()).path());
        dialog->selectFile(other.path());
        QMetaObject::invokeMethod(dialog, "accept");

        // The new page must be a CodeEditorPage other than the one the test edited.
        QTRY_VERIFY(qobject_cast<CodeEditorPage*>(_navigator->top()) && _navigator->top() != _page);
        QCOMPARE(qobject_cast<CodeEditorPage*>(_navigator->top())->project().getRootNode().getPath(), other.path());
        // Depth 2 means the placeholder plus a single page: the new project page took the old
        // page's place instead of going on top of it.
        QCOMPARE(_navigator->depth(), 2);
    }

    void saveKeysWorkWhereverTheFocusIsInTheWorkspace_data()
    {
        // Which widget holds the focus when Ctrl+S is pressed: the tree view, the output view or
        // the current editor view.
        QTest::addColumn<QString>("focused");
        QTest::newRow("file tree") << "tree";
        QTest::newRow("output pane") << "output";
        QTest::newRow("editor") << "editor";
    }

    void saveKeysWorkWhereverTheFocusIsInTheWorkspace()
    {
        QFETCH(QString, focused);
        QVERIFY(openFile("other.tig"));
        QVERIFY(openFile("main.tig"));
        edit("x");
        // Shortcuts are matched against the active window, so the navigator must be active before
        // the key press.
        QApplication::setActiveWindow(_navigator.get());
        QVERIFY(QTest::qWaitForWindowActive(_navigator.get()));
        // The editor view is the default; the other two rows replace it.
        QWidget* target = _page->fileDetail()->codeEditor()->currentView();
        if (focused == "tree")
            target = _page->fileTree()->treeView();
        else if (focused == "output")
            target = _page->fileDetail()->outputBox()->view();
        target->setFocus();
        QTRY_VERIFY(target->hasFocus());

        QTest::keyClick(target, Qt::Key_S, Qt::ControlModifier);
        // main.tig, the only edited file, is written. other.tig was opened but not edited and
        // keeps its text.
        QCOMPARE(readText(_dir->filePath("main.tig")), QString("xlet in end\n"));
        QVERIFY(!_page->fileDetail()->editorModel().hasUnsavedEdits());
        QCOMPARE(readText(_dir->filePath("other.tig")), QString("print(1)\n"));
    }

    void closingTheWindowAsksAboutEdits()
    {
        QVERIFY(openFile("main.tig"));
        edit("x");
        // close returns false while the prompt asks, so the window stays up until an answer is
        // given.
        QVERIFY(!_navigator->close());
        QTRY_VERIFY(leavePopup() && leavePopup()->isVisible());
        QTest::mouseClick(buttonLabelled(leavePopup(), "Leave without saving"), Qt::LeftButton);
        // After Leave without saving, the closed navigator is no longer visible.
        QTRY_VERIFY(!_navigator->isVisible());
    }

    // Run works on the Tiger file the user looks at, and the button's tooltip names it.
    void runCompilesTheActiveTigerTabElseTheSelection_data()
    {
        QTest::addColumn<QStringList>("opened"); // in this order, each selected in the tree
        QTest::addColumn<QString>("activeTab");  // empty: every tab closed again
        QTest::addColumn<QString>("compiled");
        // Row one: main.tig is made the active tab after other.tig was selected last, and main.tig
        // is compiled.
        QTest::newRow("active Tiger tab, not the selection") << QStringList{"main.tig", "other.tig"} << "main.tig"
                                                             << "main.tig";
        // Row two: other.tig is opened, then every tab is closed, so the tree's selection,
        // other.tig, is compiled.
        QTest::newRow("no tab open") << QStringList{"other.tig"} << QString() << "other.tig";
        // Row three: notes.txt is the active tab but is not a Tiger file, so the selection,
        // other.tig, is compiled instead.
        QTest::newRow("active tab not Tiger") << QStringList{"notes.txt", "other.tig"} << "notes.txt"
                                              << "other.tig";
    }

    void runCompilesTheActiveTigerTabElseTheSelection()
    {
        QFETCH(QStringList, opened);
        QFETCH(QString, activeTab);
        QFETCH(QString, compiled);
        FakeTools tools;
        // The run is local and uses the fake compiler, whose starts the FakeTools object records.
        shared_prefs_handler::setIsRemoteSelected(false);
        shared_prefs_handler::setTigerPath(FakeTools::path("tigerc"));
        // notes.txt is written for the third row only, but it is harmless in the other rows.
        writeText(_dir->filePath("notes.txt"), "notes\n");
        for (const QString& name : opened)
            QVERIFY(openFile(name));
        EditorModel& model = _page->fileDetail()->editorModel();
        if (activeTab.isEmpty()) {
            // Tab 0 is closed until none is left.
            while (model.numberOfFiles() > 0)
                model.closeFile(model.getFileWithIndex(0));
        } else {
            // Makes the row's tab current; in row one this overrides the later selection of
            // other.tig.
            model.changeIndexTo(model.indexOfPath(_dir->filePath(activeTab)));
        }
        // The tooltip already names the file that the click will compile.
        QCOMPARE(_page->appBar()->runButton()->toolTip(), QString("Run %1 (F5)").arg(compiled));

        QTest::mouseClick(_page->appBar()->runButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!_page->appBar()->runController().isRunning(), 10'000);
        // One run records two starts here; the compiled file is the last argument of the first
        // start.
        QCOMPARE(tools.starts().size(), 2);
        QCOMPARE(tools.starts().first().arguments.last(), _dir->filePath(compiled));
    }

    // Run saves every edited file first; a file that cannot be saved keeps the run from starting
    // and the app bar says which and why.
    void runSavesEditsFirstAndDoesNotStartWhenASaveFails()
    {
        // FAKE_TIGERC_CAT makes the compiled program print its source, so the run's output shows
        // exactly what the compiler read from disk.
        FakeTools tools;
        EnvGuard env;
        env.set("FAKE_TIGERC_CAT", "1"); // the program prints its source: the text the compiler read
        shared_prefs_handler::setIsRemoteSelected(false);
        shared_prefs_handler::setTigerPath(FakeTools::path("tigerc"));
        QVERIFY(openFile("other.tig"));
        QVERIFY(openFile("main.tig"));
        edit("x");
        {
            // Writes are blocked only inside this block, so only the first click meets a failed
            // save.
            const FileWriteBlocker fullDisk;
            QTest::mouseClick(_page->appBar()->runButton(), Qt::LeftButton);
        }
        QVERIFY(!_page->appBar()->runController().isRunning());
        // The failed save stops the run before any tool starts.
        QVERIFY(tools.starts().isEmpty());
        const QString problem = _page->appBar()->problemText();
        // The message names the unsaved file's full path, followed by the reason after the colon.
        QVERIFY2(problem.startsWith("Not run: Cannot save " + _dir->filePath("main.tig") + ": "), qPrintable(problem));
        QVERIFY(_page->fileDetail()->editorModel().hasUnsavedEdits());
        // The edit stays in the editor and the file on disk keeps its old text.
        QCOMPARE(readText(_dir->filePath("main.tig")), QString("let in end\n"));

        OutputBox* pane = _page->fileDetail()->outputBox();
        // The output pane is still at its minimum height before any run has printed.
        QCOMPARE(pane->heightFraction(), OutputBox::minimumFraction);
        QTest::mouseClick(_page->appBar()->runButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!_page->appBar()->runController().isRunning(), 10'000);
        QCOMPARE(_page->appBar()->problemText(), QString());
        QCOMPARE(readText(_dir->filePath("main.tig")), QString("xlet in end\n"));
        // The output file holds the edited text, which proves the save came before the compile.
        QCOMPARE(readText(file_utils::outputFilePath(_dir->path())), QString("xlet in end\n"));
        // The run printed, so the pane came up to be read.
        QTRY_COMPARE(pane->heightFraction(), OutputBox::runFraction);
    }

    void runButtonBecomesStopWhileARunIsInProgress()
    {
        FakeTools tools;
        writeText(_dir->filePath("pom.xml"), "<project/>");
        // A pom.xml is written before this page loads the folder, and the new page replaces the
        // Tiger page on top; its run goes to the fake mvn.
        auto* javaPage = new CodeEditorPage(ProjectService().load(_dir->path()), *_context);
        _navigator->replaceTop(javaPage);
        const QString pidFile = _dir->filePath("mvn.pid");
        EnvGuard env;
        env.set("FAKE_MVN_BLOCK_PIDFILE", QFile::encodeName(pidFile));
        RunButton* run = javaPage->appBar()->runButton();
        QTest::mouseClick(run, Qt::LeftButton);
        // The button reports a running state right after the click.
        QVERIFY(run->isRunning());
        // The second click waits until the pid file has content, so the stop hits a running tool
        // rather than one that is still starting.
        QTRY_VERIFY_WITH_TIMEOUT(!readText(pidFile).trimmed().isEmpty() && readText(pidFile) != "<missing>", 10'000);
        QTest::mouseClick(run, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!run->isRunning(), 10'000);
        // Stopping leaves only the one start that was recorded.
        QCOMPARE(tools.starts().size(), 1);
    }
};

// QTEST_MAIN supplies main; the moc include is needed because the test class declares Q_OBJECT in
// this source file.
QTEST_MAIN(WorkspacePageTest)
#include "tst_workspace_page.moc"

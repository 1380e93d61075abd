#include "button_lookup.h"
#include "../core/env_guard.h"
#include "../core/fake_tools.h"
#include "scripted_directory_picker.h"

#include "app/app_context.h"
#include "app/navigator.h"
#include "app/theme_switcher.h"
#include "components/app_bar/editor_app_bar.h"
#include "components/app_bar/run_button.h"
#include "components/app_bar/run_controller.h"
#include "components/editor/code_editor.h"
#include "components/editor/code_view.h"
#include "components/editor/editor_model.h"
#include "components/file_detail/file_detail.h"
#include "components/file_tree/file_provider.h"
#include "components/popups/unsaved_file_popup.h"
#include "model/project_service.h"
#include "pages/workspace/code_editor_page.h"
#include "pages/workspace/logo_backdrop.h"

#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class WorkspacePageTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> _dir;
    ThemeSwitcher _themes;
    ScriptedDirectoryPicker _picker;
    std::unique_ptr<Navigator> _navigator;
    std::unique_ptr<AppContext> _context;
    QPointer<CodeEditorPage> _page;

    void openFile(const QString& name)
    {
        QSignalSpy opened(_page->fileDetail(), &FileDetail::entryOpened);
        _page->fileProvider().selectEntity(_dir->filePath(name));
        QVERIFY(opened.wait());
    }

    void edit(const QString& text)
    {
        CodeView* view = _page->fileDetail()->codeEditor()->currentView();
        view->setFocus();
        QTest::keyClicks(view, text);
    }

    UnsavedFilePopup* leavePopup() const { return _page ? _page->findChild<UnsavedFilePopup*>() : nullptr; }

private slots:
    void init()
    {
        _dir = std::make_unique<QTemporaryDir>();
        writeText(_dir->filePath("main.tig"), "let in end\n");
        writeText(_dir->filePath("other.tig"), "print(1)\n");
        _navigator = std::make_unique<Navigator>();
        _context = std::make_unique<AppContext>(AppContext{_themes, *_navigator, _picker});
        _navigator->push(new QWidget);
        _page = new CodeEditorPage(ProjectService().load(_dir->path()), *_context);
        _navigator->push(_page);
        _navigator->resize(1200, 800);
        _navigator->show();
    }

    void cleanup()
    {
        _navigator.reset();
        _context.reset();
        _dir.reset();
    }

    void selectionOpensTabsAndEditsSurviveThemeChanges()
    {
        QVERIFY(_page->fileProvider().selectedEntity().isEmpty());
        openFile("main.tig");
        edit("x");
        const qint64 tigerLogo = _page->findChild<LogoBackdrop*>()->logo().cacheKey();
        _themes.switchTheme(AppTheme::fusion);
        QVERIFY(_page->findChild<LogoBackdrop*>()->logo().cacheKey() != tigerLogo);
        openFile("other.tig");
        _page->fileProvider().selectEntity(_dir->filePath("main.tig"));
        const EditorModel& model = _page->fileDetail()->editorModel();
        QCOMPARE(model.numberOfFiles(), 2);
        QCOMPARE(model.getFileWithIndex(model.currentIndex()).name, QString("main.tig"));
        QCOMPARE(_page->fileDetail()->codeEditor()->currentView()->text(), QString("xlet in end"));
    }

    void leavingWithoutEditsAsksNothing()
    {
        openFile("main.tig");
        QTest::mouseClick(_page->appBar()->backButton(), Qt::LeftButton);
        QVERIFY(!leavePopup());
        QCOMPARE(_navigator->depth(), 1);
    }

    void leavingWithEditsAsksOnce_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("depthAfter");
        QTest::addColumn<QString>("onDisk");
        QTest::newRow("stay") << "Stay" << 2 << "let in end\n";
        QTest::newRow("discard") << "Leave without saving" << 1 << "let in end\n";
        QTest::newRow("save") << "Save all" << 1 << "xlet in end\n";
    }

    void leavingWithEditsAsksOnce()
    {
        QFETCH(QString, answer);
        QFETCH(int, depthAfter);
        QFETCH(QString, onDisk);
        openFile("main.tig");
        edit("x");
        QTest::mouseClick(_page->appBar()->backButton(), Qt::LeftButton);
        QTRY_VERIFY(leavePopup() && leavePopup()->isVisible());
        QCOMPARE(leavePopup()->windowTitle(), QString("Unsaved files!"));
        QTest::mouseClick(buttonLabelled(leavePopup(), answer), Qt::LeftButton);
        QTRY_COMPARE(_navigator->depth(), depthAfter);
        QCOMPARE(readText(_dir->filePath("main.tig")), onDisk);
    }

    void newProjectWaitsForTheAnswer()
    {
        openFile("main.tig");
        edit("x");
        QTest::mouseClick(_page->appBar()->newProjectButton(), Qt::LeftButton);
        QTRY_VERIFY(leavePopup() && leavePopup()->isVisible());
        QCOMPARE(_navigator->top(), _page.data());
        QTest::mouseClick(buttonLabelled(leavePopup(), "Stay"), Qt::LeftButton);
        QCOMPARE(_navigator->top(), _page.data());
    }

    void closingTheWindowAsksAboutEdits()
    {
        openFile("main.tig");
        edit("x");
        QVERIFY(!_navigator->close());
        QTRY_VERIFY(leavePopup() && leavePopup()->isVisible());
        QTest::mouseClick(buttonLabelled(leavePopup(), "Leave without saving"), Qt::LeftButton);
        QTRY_VERIFY(!_navigator->isVisible());
    }

    void runButtonBecomesStopWhileARunIsInProgress()
    {
        FakeTools tools;
        writeText(_dir->filePath("pom.xml"), "<project/>");
        auto* javaPage = new CodeEditorPage(ProjectService().load(_dir->path()), *_context);
        _navigator->replaceTop(javaPage);
        const QString pidFile = _dir->filePath("mvn.pid");
        EnvGuard env;
        env.set("FAKE_MVN_BLOCK_PIDFILE", QFile::encodeName(pidFile));
        RunButton* run = javaPage->appBar()->runButton();
        QTest::mouseClick(run, Qt::LeftButton);
        QVERIFY(run->isRunning());
        QTRY_VERIFY_WITH_TIMEOUT(!readText(pidFile).trimmed().isEmpty() && readText(pidFile) != "<missing>", 10'000);
        QTest::mouseClick(run, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!run->isRunning(), 10'000);
        QCOMPARE(tools.starts().size(), 1);
    }
};

QTEST_MAIN(WorkspacePageTest)
#include "tst_workspace_page.moc"

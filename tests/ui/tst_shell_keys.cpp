/*
 * Runs the whole shell from ShellFixture with the keyboard and checks the recent-projects list.
 * Key presses go to the widget with focus, so activate must make the shell window active first.
 * Projects are folders made by makeProject, where an empty pom.xml marks a Maven project.
 * fixture.picker->answer sets the path that the next folder picker returns. The navigator's depth
 * and topPage<T> show which page is on top and how many are stacked. The F5 test keeps a Maven run
 * open through a pid-file block, so it can stop it with Shift+F5.
 */
#include "button_lookup.h"
#include "shell_fixture.h"
#include "../core/env_guard.h"
#include "../core/fake_tools.h"
#include "../core/test_settings.h"

#include "components/app_bar/editor_app_bar.h"
#include "components/app_bar/run_controller.h"
#include "components/app_bar/run_status.h"

#include "components/recent_list/previous_projects_list.h"
#include "components/recent_list/recent_project_delegate.h"
#include "model/node.h"
#include "model/node_type.h"
#include "model/project.h"
#include "pages/new_project/new_project_page.h"
#include "pages/settings/editable_setting_row.h"
#include "pages/settings/settings_page.h"
#include "pages/start/starter_page.h"
#include "pages/workspace/code_editor_page.h"
#include "prefs/shared_prefs_handler.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString makeProject(const QTemporaryDir& dir, const QString& name, bool maven)
{
    const QString path = dir.path() + QLatin1Char('/') + name;
    QDir().mkpath(path);
    if (maven)
        QFile(path + "/pom.xml").open(QIODevice::WriteOnly);
    return path;
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Sends the key to whatever widget has focus at that moment.
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

void activate(ShellFixture& fixture)
{
    QApplication::setActiveWindow(fixture.shell.get());
    // Waits until the window is really active, or the key presses that follow could miss it.
    QVERIFY(QTest::qWaitForWindowActive(fixture.shell.get()));
}

} // namespace

// The start, new-project and settings pages used from the keyboard, and the recent list kept live.
class ShellKeysTest : public QObject {
    Q_OBJECT
public:
    static void initMain() { test_settings::isolate(); }

private slots:
    void init() { test_settings::clear(); }

    void recentListFollowsWhatWasOpened()
    {
        QTemporaryDir dir;
        const QString java = makeProject(dir, "shop", true);
        const QString tiger = makeProject(dir, "game", false);
        ShellFixture fixture;
        PreviousProjectsList* recent = fixture.topPage<StarterPage>()->previousProjects();
        // Nothing recent: the pane says how to begin.
        QVERIFY(recent->emptyNote()->isVisible());
        QVERIFY(recent->emptyNote()->text().contains("New project"));
        QVERIFY(recent->emptyNote()->text().contains("Open project"));
        QVERIFY(!recent->list()->isVisible());

        for (const QString& project : {java, tiger}) {
            // Sets the path the picker returns before Open project asks for it.
            fixture.picker->answer(project);
            buttonLabelled(fixture.topPage<StarterPage>(), "Open project")->click();
            QTRY_VERIFY(fixture.topPage<CodeEditorPage>());
            // Pops back to the starter page so the next project opens from there.
            fixture.shell->navigator().pop();
            QTRY_VERIFY(fixture.topPage<StarterPage>());
        }
        QVERIFY(recent->list()->isVisible());
        QVERIFY(!recent->emptyNote()->isVisible());
        // The most recently opened project comes first, so tiger comes before java.
        QCOMPARE(recent->shownPaths(), (QStringList{tiger, java}));
        // Each row's kindRole holds the project type, so the two kinds can be drawn differently.
        QCOMPARE(recent->list()->item(0)->data(RecentProjectDelegate::kindRole).toInt(), int(ProjectType::tiger));
        QCOMPARE(recent->list()->item(1)->data(RecentProjectDelegate::kindRole).toInt(), int(ProjectType::java));

        // A row's menu forgets the project, in the list and in what is stored.
        QMenu* menu = recent->showRowMenu(0, QPoint(10, 10));
        for (QAction* action : menu->actions()) {
            // Triggers only the action with this text; other menu actions are left alone.
            if (action->text() == "Remove from the list")
                action->trigger();
        }
        QCOMPARE(recent->shownPaths(), QStringList{java});
        // Removing also updates the stored list, not only the shown one.
        QCOMPARE(shared_prefs_handler::getPreviousProjects(), QStringList{java});
    }

    void startPageFromTheKeyboard()
    {
        QTemporaryDir dir;
        const QString first = makeProject(dir, "first", false);
        const QString second = makeProject(dir, "second", false);
        shared_prefs_handler::addPreviousProject(first);
        // Added second, so second appears first in the list.
        shared_prefs_handler::addPreviousProject(second);
        ShellFixture fixture;
        activate(fixture);
        PreviousProjectsList* recent = fixture.topPage<StarterPage>()->previousProjects();
        // The search field has focus when the start page opens.
        QCOMPARE(QApplication::focusWidget(), recent->searchField());

        press(Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), recent->list());
        QCOMPARE(recent->list()->currentRow(), 0);
        // Up from the first row goes back to the search field; Down again, then once more.
        press(Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), recent->searchField());
        press(Qt::Key_Down);
        press(Qt::Key_Down);
        // Down from the search field enters the list at row 0, and Down again moves to row 1.
        QCOMPARE(recent->list()->currentRow(), 1);
        const QString highlighted = recent->shownPaths().at(1);
        // Return opens the highlighted row.
        press(Qt::Key_Return);
        QTRY_VERIFY(fixture.topPage<CodeEditorPage>());
        QCOMPARE(fixture.topPage<CodeEditorPage>()->project().getRootNode().getPath(), highlighted);
    }

    void newProjectFromTheKeyboard()
    {
        QTemporaryDir dir;
        ShellFixture fixture;
        activate(fixture);
        press(Qt::Key_N, Qt::ControlModifier);
        auto* page = fixture.topPage<NewProjectPage>();
        QVERIFY(page);
        // Ctrl+N puts focus in the name field.
        QCOMPARE(QApplication::focusWidget(), page->nameField());
        // Escape leaves without making anything.
        press(Qt::Key_Escape);
        QTRY_VERIFY(fixture.topPage<StarterPage>());

        press(Qt::Key_N, Qt::ControlModifier);
        page = fixture.topPage<NewProjectPage>();
        fixture.picker->answer(dir.path());
        page->browseButton()->click();
        // Browse fills the location from the picker's answer.
        QTRY_VERIFY(!page->locationField()->text().isEmpty());
        page->nameField()->setFocus();
        QTest::keyClicks(page->nameField(), "demo");
        // Return with a name and location set creates the project and opens its workspace.
        press(Qt::Key_Return);
        QTRY_VERIFY(fixture.topPage<CodeEditorPage>());
        QVERIFY(QFileInfo(dir.path() + "/demo").isDir());
    }

    void settingsFromTheKeyboard()
    {
        ShellFixture fixture;
        activate(fixture);
        press(Qt::Key_Comma, Qt::ControlModifier);
        auto* page = fixture.topPage<SettingsPage>();
        QVERIFY(page);
        EditableSettingRow* row = page->tigerOptionsRow();
        row->button()->click();
        QVERIFY(row->isEditing());
        row->field()->setFocus();
        // Selects all first, so typing replaces the default options.
        row->field()->selectAll();
        QTest::keyClicks(row->field(), "-O2");
        // Enter saves the field being edited.
        press(Qt::Key_Return);
        QVERIFY(!row->isEditing());
        QCOMPARE(shared_prefs_handler::getTigerCompilationOptions(), QString("-O2"));

        // Escape leaves settings and goes back to the start page.
        press(Qt::Key_Escape);
        QTRY_VERIFY(fixture.topPage<StarterPage>());
    }

    void windowKeysWorkOnEveryPage_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        // Four pages times three keys gives twelve rows.
        for (const QString from : {"start", "settings", "new project", "workspace"}) {
            QTest::addRow("Ctrl+N from %s", qPrintable(from)) << from << int(Qt::Key_N) << "new project";
            QTest::addRow("Ctrl+O from %s", qPrintable(from)) << from << int(Qt::Key_O) << "workspace";
            QTest::addRow("Ctrl+, from %s", qPrintable(from)) << from << int(Qt::Key_Comma) << "settings";
        }
    }

    void windowKeysWorkOnEveryPage()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        QTemporaryDir dir;
        const QString project = makeProject(dir, "p", false);
        ShellFixture fixture;
        activate(fixture);
        // The start page needs no setup; every other row first opens its starting page.
        if (from == "workspace") {
            fixture.picker->answer(project);
            press(Qt::Key_O, Qt::ControlModifier);
            QTRY_VERIFY(fixture.topPage<CodeEditorPage>());
        } else if (from == "settings") {
            press(Qt::Key_Comma, Qt::ControlModifier);
        } else if (from == "new project") {
            press(Qt::Key_N, Qt::ControlModifier);
        }
        const int depthBefore = fixture.shell->navigator().depth();
        // The answer is set before every key, but only Ctrl+O uses it.
        fixture.picker->answer(project);
        press(Qt::Key(key), Qt::ControlModifier);
        if (to == "new project")
            QTRY_VERIFY(fixture.topPage<NewProjectPage>());
        else if (to == "settings")
            QTRY_VERIFY(fixture.topPage<SettingsPage>());
        else
            QTRY_VERIFY(fixture.topPage<CodeEditorPage>());
        // Pages are replaced, not piled up: only settings goes over what it leaves.
        QTRY_COMPARE(fixture.shell->navigator().depth(),
                     to == "settings" ? std::min(depthBefore + 1, from == "settings" ? 2 : 3) : 2);
    }

    void functionKeysRunAndStopInAWorkspace()
    {
        FakeTools tools;
        QTemporaryDir dir;
        const QString shop = makeProject(dir, "shop", true);
        const QString pidFile = dir.filePath("mvn.pid");
        EnvGuard env;
        env.set("FAKE_MVN_BLOCK_PIDFILE", QFile::encodeName(pidFile));
        ShellFixture fixture;
        activate(fixture);
        // Nothing to run outside a workspace.
        press(Qt::Key_F5);
        QVERIFY(tools.starts().isEmpty());
        fixture.picker->answer(shop);
        press(Qt::Key_O, Qt::ControlModifier);
        QTRY_VERIFY(fixture.topPage<CodeEditorPage>());
        EditorAppBar* appBar = fixture.topPage<CodeEditorPage>()->appBar();

        press(Qt::Key_F5);
        // F5 starts the run straight away.
        QVERIFY(appBar->runController().isRunning());
        // The trailing newline shows the child has written its whole id, so the run is surely
        // under way.
        QTRY_VERIFY_WITH_TIMEOUT(readText(pidFile).endsWith(u'\n'), 10'000);
        press(Qt::Key_F5, Qt::ShiftModifier);
        QTRY_VERIFY_WITH_TIMEOUT(!appBar->runController().isRunning(), 10'000);
        // Shift+F5 stops the run without starting anything else.
        QCOMPARE(tools.starts().size(), 1);
        QVERIFY2(appBar->runStatus()->text().startsWith("Stopped after "), qPrintable(appBar->runStatus()->text()));
    }

    void controlQClosesTheWindow()
    {
        ShellFixture fixture;
        activate(fixture);
        press(Qt::Key_Q, Qt::ControlModifier);
        // Ctrl+Q hides the shell window.
        QTRY_VERIFY(!fixture.shell->isVisible());
    }
};

QTEST_MAIN(ShellKeysTest)
#include "tst_shell_keys.moc"

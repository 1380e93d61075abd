/*
 * Checks the start page of the application shell. It covers how recent projects are named and
 * filtered, how the recent list reacts to its search field, and what opening, cancelling, going
 * back and creating a project do to the page stack, the theme and the stored recent projects. The
 * pure recent_projects_filter functions are driven by data rows. The other tests build a fresh
 * ShellFixture after test_settings has been cleared, so projects stored with addPreviousProject
 * before the fixture are what the page lists. They then click the page's buttons and rows, script
 * the fixture's picker, and read back the navigator depth, the current theme and the stored
 * projects.
 */
#include "button_lookup.h"
#include "shell_fixture.h"

#include "components/popups/invalid_path_popup.h"
#include "components/recent_list/previous_projects_list.h"
#include "model/recent_projects_filter.h"
#include "model/node.h"
#include "model/project.h"
#include "output/file_utils.h"
#include "pages/start/starter_page.h"
#include "pages/workspace/code_editor_page.h"
#include "prefs/shared_prefs_handler.h"
#include "../core/test_settings.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Creates the named folder and any missing parents under the temporary directory, then returns its
// path. The mkpath result is ignored, so a failure only shows when a test later uses the folder.
QString makeFolder(const QTemporaryDir& dir, const QString& name)
{
    const QString path = dir.path() + QLatin1Char('/') + name;
    QDir().mkpath(path);
    return path;
}

// True only when the file opened for writing and every byte of content went out. WriteOnly
// truncates an existing file, and callers wrap this in QVERIFY so a failed setup stops the test.
bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// visualItemRect is in viewport coordinates, so the centre of this rectangle is where a click sent
// to the list's viewport lands on that row.
QRect rowRect(QListWidget* list, int row)
{
    return list->visualItemRect(list->item(row));
}

} // namespace

class TestStartPage : public QObject {
    Q_OBJECT

public:
    // QTest calls initMain before the application object exists, so test_settings::isolate runs
    // before anything the fixture builds.
    static void initMain() { test_settings::isolate(); }
private slots:
    // Runs before each test function and each data row, so projects stored by one test are not
    // listed by the next.
    void init() { test_settings::clear(); }

    void projectNameIsTheLastPieceOfThePath_data();
    void projectNameIsTheLastPieceOfThePath();
    void searchMatchesTheWholePathIgnoringCase_data();
    void searchMatchesTheWholePathIgnoringCase();
    void listShowsTheStoredProjectsAndFiltersThem();

    void pickedFolderOpensInTheThemeOfItsKind_data();
    void pickedFolderOpensInTheThemeOfItsKind();
    void cancelledPickerChangesNothing();
    void backFromTheWorkspaceReturnsToTheStartPage();
    void missingRecentFolderIsReportedAndForgotten();
    void failedOpeningIsReportedAndLeavesThePageAsItWas();
    void newProjectButtonShowsTheNewPageOverTheStartPage();
};

// The name is whatever follows the last separator. A path with no separator is its own name, and a
// trailing separator gives an empty name rather than the folder before it.
void TestStartPage::projectNameIsTheLastPieceOfThePath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("absolute") << "/home/user/work/demo" << "demo";
    QTest::newRow("no separator") << "demo" << "demo";
    QTest::newRow("trailing separator") << "/home/user/demo/" << "";
}

void TestStartPage::projectNameIsTheLastPieceOfThePath()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QCOMPARE(recent_projects_filter::getProjectName(path), name);
}

void TestStartPage::searchMatchesTheWholePathIgnoringCase_data()
{
    // The capital in Work and the two folders named work let one query show that matching is
    // case-insensitive and covers any part of the path, not only the project name.
    const QStringList paths{"/home/u/Work/alpha", "/home/u/play/beta", "/srv/work/gamma"};
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("shown");
    // An empty query keeps every path in order, and an empty stored list gives an empty result
    // whatever the query.
    QTest::newRow("empty query shows all") << paths << "" << paths;
    QTest::newRow("capitals find lower case") << paths << "GAMMA" << QStringList{"/srv/work/gamma"};
    QTest::newRow("parent folder shows every project under it, in stored order")
        << paths << "work" << QStringList{"/home/u/Work/alpha", "/srv/work/gamma"};
    QTest::newRow("no match") << paths << "delta" << QStringList{};
    QTest::newRow("nothing stored") << QStringList{} << "a" << QStringList{};
}

void TestStartPage::searchMatchesTheWholePathIgnoringCase()
{
    QFETCH(QStringList, paths);
    QFETCH(QString, query);
    QFETCH(QStringList, shown);
    QCOMPARE(recent_projects_filter::filterProjects(paths, query), shown);
}

void TestStartPage::listShowsTheStoredProjectsAndFiltersThem()
{
    // Stored before the fixture exists so the page reads them when it is built. Beta is stored
    // last, which is why it is listed first.
    shared_prefs_handler::addPreviousProject("/home/u/Work/alpha");
    shared_prefs_handler::addPreviousProject("/home/u/play/beta");
    ShellFixture fixture;
    PreviousProjectsList* recent = fixture.topPage<StarterPage>()->previousProjects();
    // The newest first.
    QCOMPARE(recent->shownPaths(), (QStringList{"/home/u/play/beta", "/home/u/Work/alpha"}));

    // keyClicks types one character at a time. Upper-case WORK still finds the capitalised Work
    // folder but drops play/beta.
    QTest::keyClicks(recent->searchField(), "WORK");
    QCOMPARE(recent->shownPaths(), QStringList{"/home/u/Work/alpha"});
    // Clearing the field brings back the whole list in the same newest-first order.
    recent->searchField()->clear();
    QCOMPARE(recent->shownPaths(), (QStringList{"/home/u/play/beta", "/home/u/Work/alpha"}));
}

// A pom.xml in the picked folder makes it a Maven project that opens in the java theme. Without
// one it opens in tiger.
void TestStartPage::pickedFolderOpensInTheThemeOfItsKind_data()
{
    QTest::addColumn<bool>("hasPom");
    QTest::addColumn<AppTheme>("theme");
    QTest::newRow("maven") << true << AppTheme::java;
    QTest::newRow("tiger") << false << AppTheme::tiger;
}

void TestStartPage::pickedFolderOpensInTheThemeOfItsKind()
{
    QFETCH(bool, hasPom);
    QFETCH(AppTheme, theme);
    QTemporaryDir dir;
    const QString root = makeFolder(dir, "project");
    if (hasPom)
        QVERIFY(writeFile(root + "/pom.xml", "<project/>"));
    // Plants an output file from an earlier run so the test can check that opening the project
    // leaves it empty.
    QDir().mkpath(file_utils::outputFolderPath(root));
    QVERIFY(writeFile(file_utils::outputFilePath(root), "left over from the last run"));

    ShellFixture fixture;
    // Switching to fusion first means the theme seen after opening comes from the project, not
    // from the tiger start theme.
    fixture.shell->themeSwitcher().switchTheme(AppTheme::fusion);
    fixture.picker->answer(root);
    buttonLabelled(fixture.topPage<StarterPage>(), "Open project")->click();

    // QTRY_VERIFY polls because the workspace page may be pushed only after the click has
    // returned. A depth of 2 means the workspace sits over the start page.
    QTRY_VERIFY(fixture.topPage<CodeEditorPage>());
    QCOMPARE(fixture.shell->navigator().depth(), 2);
    QCOMPARE(fixture.shell->themeSwitcher().appTheme(), theme);
    QVERIFY(shared_prefs_handler::getPreviousProjects().contains(root));
    QFile output(file_utils::outputFilePath(root));
    QVERIFY(output.open(QIODevice::ReadOnly));
    QCOMPARE(output.readAll(), QByteArray());
    // Exactly one picker request was made, and its start folder was an empty string.
    QCOMPARE(fixture.picker->startFolders(), QStringList{QString()});
}

void TestStartPage::cancelledPickerChangesNothing()
{
    ShellFixture fixture;
    // std::nullopt stands for the picker being closed without a choice.
    fixture.picker->answer(std::nullopt);
    buttonLabelled(fixture.topPage<StarterPage>(), "Open project")->click();
    // Waiting for the one picker request proves the click was handled before checking that nothing
    // changed: one page, the tiger theme and no stored project.
    QTRY_COMPARE(fixture.picker->startFolders().size(), 1);
    QCOMPARE(fixture.shell->navigator().depth(), 1);
    QCOMPARE(fixture.shell->themeSwitcher().appTheme(), AppTheme::tiger);
    QVERIFY(shared_prefs_handler::getPreviousProjects().isEmpty());
}

void TestStartPage::backFromTheWorkspaceReturnsToTheStartPage()
{
    QTemporaryDir dir;
    const QString root = makeFolder(dir, "project");
    // Gives the list a single row, row 0, for a folder that exists. Clicking it opens the project
    // with no picker.
    shared_prefs_handler::addPreviousProject(root);
    ShellFixture fixture;
    auto* start = fixture.topPage<StarterPage>();
    QListWidget* list = start->previousProjects()->list();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowRect(list, 0).center());

    auto* workspace = fixture.topPage<CodeEditorPage>();
    QVERIFY(workspace);
    QCOMPARE(fixture.shell->navigator().depth(), 2);
    QCOMPARE(workspace->project().getRootNode().getPath(), root);
    // QPointer turns null once the page is destroyed. The start page is on top right after Back,
    // but the workspace may be deleted only once the event loop runs, hence the QTRY.
    QPointer<CodeEditorPage> gone(workspace);
    workspace->findChild<QAbstractButton*>("backButton")->click();
    QCOMPARE(fixture.shell->navigator().top(), start);
    QTRY_VERIFY(gone.isNull());
}

void TestStartPage::missingRecentFolderIsReportedAndForgotten()
{
    QTemporaryDir dir;
    // Markup in a folder name is shown as the characters it is made of.
    const QString missing = dir.path() + "/<b>gone</b>";
    // Stored but never created, so opening its row has to fail.
    shared_prefs_handler::addPreviousProject(missing);
    ShellFixture fixture;
    QListWidget* list = fixture.topPage<StarterPage>()->previousProjects()->list();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowRect(list, 0).center());

    auto* popup = fixture.openDialog<InvalidPathPopup>();
    QVERIFY(popup);
    // The message shortens a path under the home folder to ~ and the rest. For example, home
    // /home/u and a missing path of /home/u/t/<b>gone</b> give ~/t/<b>gone</b>.
    const QString shownPath = dir.path().startsWith(QDir::homePath())
                                  ? "~" + missing.mid(QDir::homePath().size())
                                  : missing;
    QCOMPARE(popup->message(), "The path '" + shownPath + "' does not exist.");
    const auto labels = popup->findChildren<QLabel*>();
    // The label showing the message must be plain text so the <b> tags in the folder name appear
    // as typed instead of making bold text.
    const auto message = std::find_if(labels.begin(), labels.end(), [&](QLabel* l) { return l->text() == popup->message(); });
    QVERIFY(message != labels.end());
    QCOMPARE((*message)->textFormat(), Qt::PlainText);

    // By the time the popup is open, the missing path is gone from the stored list and the list
    // rows, and no workspace was pushed.
    QVERIFY(shared_prefs_handler::getPreviousProjects().isEmpty());
    QCOMPARE(fixture.shell->navigator().depth(), 1);
    // The row goes with it.
    QCOMPARE(list->count(), 0);
    // OK closes the popup, which QTRY waits for.
    buttonLabelled(popup, "OK")->click();
    QTRY_VERIFY(!fixture.openDialog<InvalidPathPopup>());
}

void TestStartPage::failedOpeningIsReportedAndLeavesThePageAsItWas()
{
    QTemporaryDir dir;
    const QString root = makeFolder(dir, "project");
    // A file where the output folder belongs: the output file cannot be written.
    QVERIFY(writeFile(root + "/.quillon", "not a folder"));
    ShellFixture fixture;
    fixture.picker->answer(root);
    buttonLabelled(fixture.topPage<StarterPage>(), "Open project")->click();

    // The error box appears after the click returns, so it is awaited. Its text names the project
    // folder and is plain text, so the path shows as its characters.
    QTRY_VERIFY(fixture.openDialog<QMessageBox>());
    auto* box = fixture.openDialog<QMessageBox>();
    QVERIFY(box->text().contains(root));
    QCOMPARE(box->textFormat(), Qt::PlainText);
    // The failure leaves one page and the start theme.
    QCOMPARE(fixture.shell->navigator().depth(), 1);
    QCOMPARE(fixture.shell->themeSwitcher().appTheme(), AppTheme::tiger);
}

void TestStartPage::newProjectButtonShowsTheNewPageOverTheStartPage()
{
    ShellFixture fixture;
    auto* start = fixture.topPage<StarterPage>();
    // The new-project page is pushed over the start page, not in its place, so Cancel on it pops
    // back to the very same start page object.
    buttonLabelled(start, "New project")->click();
    QCOMPARE(fixture.shell->navigator().depth(), 2);
    buttonLabelled(fixture.shell->navigator().top(), "Cancel")->click();
    QCOMPARE(fixture.shell->navigator().top(), start);
}

// QTEST_MAIN supplies main. The moc include is needed because the Q_OBJECT class is declared in
// this source file.
QTEST_MAIN(TestStartPage)
#include "tst_start_page.moc"

/*
 * Exercises the new-project page inside a full shell fixture: each test opens it from the starter
 * page's New project button, fills the form, picks a location through the fixture's scripted
 * picker and presses Create. Results are read from the navigator stack, the active theme, the
 * remembered project list and the files written under a temporary folder, which are compared byte
 * for byte with fixture copies. Settings are isolated for the whole run and cleared before each
 * test.
 */
#include "shell_fixture.h"

#include "components/buttons/two_choice_toggle.h"
#include "model/path_utils.h"
#include "output/file_utils.h"
#include "pages/new_project/new_project_page.h"
#include "pages/start/starter_page.h"
#include "pages/workspace/code_editor_page.h"
#include "prefs/shared_prefs_handler.h"
#include "../core/test_settings.h"

#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

using FileMap = QMap<QString, QString>;
// Registered so the kind can be a column in data-driven tests.
Q_DECLARE_METATYPE(ProjectKindList::Kind)

namespace {

// Returns the file's bytes, or a marker text when it can't be opened, so a missing file fails a
// comparison with an empty expectation instead of matching it.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Every file under root, relative to it, without the output folder the opening adds.
QStringList filesUnder(const QString& root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // Strips root and the following separator: under /tmp/x, /tmp/x/src/A.java becomes
        // src/A.java.
        const QString relative = it.next().mid(root.size() + 1);
        if (!relative.startsWith(".quillon/"))
            files.append(relative);
    }
    // Sorted so the list compares with QMap keys, which come in sorted order.
    files.sort();
    return files;
}

NewProjectPage* openNewProjectPage(ShellFixture& fixture)
{
    // Clicks every starter-page button labelled New project, then takes whatever page is on top as
    // the new-project page.
    for (QPushButton* button : fixture.topPage<StarterPage>()->findChildren<QPushButton*>()) {
        if (button->text() == "New project")
            button->click();
    }
    return fixture.topPage<NewProjectPage>();
}

bool chooseLocation(ShellFixture& fixture, NewProjectPage* page, const QString& folder)
{
    // The answer is queued before Browse is clicked; the result tells whether the location field
    // filled within qWaitFor's timeout.
    fixture.picker->answer(folder);
    page->browseButton()->click();
    return QTest::qWaitFor([page] { return !page->locationField()->text().isEmpty(); });
}

} // namespace

class TestNewProjectPage : public QObject {
    Q_OBJECT

public:
    static void initMain() { test_settings::isolate(); }
private slots:
    void init() { test_settings::clear(); }

    void createWritesTheTemplateAndOpensTheProject_data();
    void createWritesTheTemplateAndOpensTheProject();
    void createRefusesWhatWouldGoWrong_data();
    void createRefusesWhatWouldGoWrong();
    void failedCreationIsReportedAndThePageStays();
    void formKeepsItsEntriesAcrossKinds();
    void locationIsSetOnlyThroughThePicker();
    void javaProjectGetsAValidArtifactId_data();
    void javaProjectGetsAValidArtifactId();
    void showsTheFullTargetAndStartsWhereTheLastProjectWasMade();
};

void TestNewProjectPage::createWritesTheTemplateAndOpensTheProject_data()
{
    QTest::addColumn<ProjectKindList::Kind>("kind");
    QTest::addColumn<bool>("java");
    QTest::addColumn<FileMap>("files");
    QTest::addColumn<AppTheme>("theme");
    // Keys are paths inside the new project, values are fixture file names. Java writes pom.xml
    // and Main.java and switches to the java theme, Tiger writes main.tig, and an empty project
    // writes nothing and takes the tiger theme even with Java chosen.
    QTest::newRow("java") << ProjectKindList::Kind::newProject << true
                          << FileMap{{"pom.xml", "pom.xml"}, {"src/main/java/Main.java", "Main.java"}} << AppTheme::java;
    QTest::newRow("tiger") << ProjectKindList::Kind::newProject << false << FileMap{{"main.tig", "main.tig"}}
                           << AppTheme::tiger;
    QTest::newRow("empty") << ProjectKindList::Kind::emptyProject << true << FileMap{} << AppTheme::tiger;
}

void TestNewProjectPage::createWritesTheTemplateAndOpensTheProject()
{
    QFETCH(ProjectKindList::Kind, kind);
    QFETCH(bool, java);
    QFETCH(FileMap, files);
    QFETCH(AppTheme, theme);
    QTemporaryDir dir;
    ShellFixture fixture;
    // Starting from fusion lets the theme check show that creation switched it.
    fixture.shell->themeSwitcher().switchTheme(AppTheme::fusion);
    NewProjectPage* page = openNewProjectPage(fixture);
    page->kindList()->select(kind);
    // The toggle's first choice is Java, the second Tiger.
    page->languageToggle()->setChoice(java ? TwoChoiceToggle::Choice::first : TwoChoiceToggle::Choice::second);
    QTest::keyClicks(page->nameField(), "demo");
    QVERIFY(chooseLocation(fixture, page, dir.path()));
    page->createButton()->click();

    // The project is created in a subfolder named after it inside the chosen location.
    const QString root = dir.path() + "/demo";
    QVERIFY(fixture.topPage<CodeEditorPage>());
    // Depth stays 2, so the editor took the new-project page's place above the starter page.
    QCOMPARE(fixture.shell->navigator().depth(), 2);
    QCOMPARE(fixture.shell->themeSwitcher().appTheme(), theme);
    QCOMPARE(shared_prefs_handler::getPreviousProjects(), QStringList{root});
    // The output file must exist and be empty; readAll's marker text would fail this if it were
    // missing.
    QCOMPARE(readAll(file_utils::outputFilePath(root)), QByteArray());
    // Nothing beyond the template's files is written, apart from the output folder that filesUnder
    // skips.
    QCOMPARE(filesUnder(root), QStringList(files.keys()));
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        QCOMPARE(readAll(root + "/" + it.key()), readAll(QUILLON_TEST_FIXTURES "/new_project/" + it.value()));
}

void TestNewProjectPage::createRefusesWhatWouldGoWrong_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("withLocation");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty name") << "" << true << "Enter a name";
    QTest::newRow("blank name") << "  " << true << "Enter a name";
    QTest::newRow("separator") << "a/b" << true << "must not contain";
    QTest::newRow("backslash") << "a\\b" << true << "must not contain";
    QTest::newRow("dot") << "." << true << "must not be";
    QTest::newRow("dot dot") << ".." << true << "must not be";
    QTest::newRow("no location") << "demo" << false << "Choose a location";
    // taken already exists with a file in it, made before the page opens.
    QTest::newRow("folder with files") << "taken" << true << "not empty";
    // The default language is Java, whose pom needs an artifactId derived from the name.
    QTest::newRow("nothing Maven accepts as an artifactId") << "«&?»" << true << "artifactId";
}

void TestNewProjectPage::createRefusesWhatWouldGoWrong()
{
    QFETCH(QString, name);
    QFETCH(bool, withLocation);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // A folder with content already in place, to show that a refused creation leaves the location
    // untouched.
    QDir(dir.path()).mkpath("taken");
    QFile kept(dir.path() + "/taken/notes.txt");
    QVERIFY(kept.open(QIODevice::WriteOnly));
    kept.write("mine");
    kept.close();

    ShellFixture fixture;
    NewProjectPage* page = openNewProjectPage(fixture);
    page->nameField()->setText(name);
    if (withLocation)
        QVERIFY(chooseLocation(fixture, page, dir.path()));
    page->createButton()->click();

    // Every refusal shows its reason, keeps the page on top and leaves Create enabled.
    QVERIFY2(page->messageLabel()->text().contains(message), qPrintable(page->messageLabel()->text()));
    QCOMPARE(fixture.shell->navigator().top(), page);
    QVERIFY(page->createButton()->isEnabled());
    // Nothing new was made beside taken, whose single file keeps its content.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"taken"});
    QCOMPARE(filesUnder(dir.path() + "/taken"), QStringList{"notes.txt"});
    QCOMPARE(readAll(dir.path() + "/taken/notes.txt"), QByteArray("mine"));
    QVERIFY(shared_prefs_handler::getPreviousProjects().isEmpty());

    // Changing the name clears the message.
    QTest::keyClicks(page->nameField(), "x");
    QVERIFY(page->messageLabel()->text().isEmpty());
}

void TestNewProjectPage::failedCreationIsReportedAndThePageStays()
{
    QTemporaryDir dir;
    // A plain file used as the location, so the project folder cannot be created under it.
    QFile blocker(dir.path() + "/plain-file");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ShellFixture fixture;
    NewProjectPage* page = openNewProjectPage(fixture);
    page->nameField()->setText("demo");
    QVERIFY(chooseLocation(fixture, page, blocker.fileName()));
    page->createButton()->click();

    // This failure surfaces as a message box naming the target path, not through the inline
    // message label.
    auto* box = fixture.openDialog<QMessageBox>();
    QVERIFY(box);
    QVERIFY2(box->text().contains(blocker.fileName() + "/demo"), qPrintable(box->text()));
    QCOMPARE(fixture.shell->navigator().top(), page);
    QVERIFY(page->createButton()->isEnabled());
    // Still tiger, not the java theme a successful Java project switches to.
    QCOMPARE(fixture.shell->themeSwitcher().appTheme(), AppTheme::tiger);
}

void TestNewProjectPage::formKeepsItsEntriesAcrossKinds()
{
    ShellFixture fixture;
    NewProjectPage* page = openNewProjectPage(fixture);
    // Defaults: a new project with the first language choice, whose toggle is shown.
    QCOMPARE(page->kindList()->selected(), ProjectKindList::Kind::newProject);
    QCOMPARE(page->languageToggle()->choice(), TwoChoiceToggle::Choice::first);
    QVERIFY(page->languageToggle()->isVisibleTo(page));

    page->languageToggle()->button(TwoChoiceToggle::Choice::second)->click();
    QTest::keyClicks(page->nameField(), "demo");
    // An empty project hides the language toggle but keeps the typed name; switching back restores
    // the earlier language choice.
    page->kindList()->select(ProjectKindList::Kind::emptyProject);
    QVERIFY(!page->languageToggle()->isVisibleTo(page));
    QCOMPARE(page->nameField()->text(), "demo");
    page->kindList()->select(ProjectKindList::Kind::newProject);
    QCOMPARE(page->languageToggle()->choice(), TwoChoiceToggle::Choice::second);
}

void TestNewProjectPage::locationIsSetOnlyThroughThePicker()
{
    ShellFixture fixture;
    NewProjectPage* page = openNewProjectPage(fixture);
    // The field is disabled, so typing can't set the location.
    QVERIFY(!page->locationField()->isEnabled());

    const QString projects = QDir::homePath() + "/projects";
    QVERIFY(chooseLocation(fixture, page, projects));
    // A folder under the home folder is shown with ~ in place of the home path.
    QCOMPARE(page->locationField()->text(), "~/projects");

    fixture.picker->answer(std::nullopt);
    page->browseButton()->click();
    // The picker was opened twice: first with an empty start folder since nothing was chosen yet,
    // then from the chosen folder; cancelling keeps the location.
    QTRY_COMPARE(fixture.picker->startFolders(), (QStringList{QString(), projects}));
    QCOMPARE(page->locationField()->text(), "~/projects");
}

void TestNewProjectPage::javaProjectGetsAValidArtifactId_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("artifactId");
    QTest::newRow("spaces inside") << "my project" << "my project" << "my-project";
    // Folder is the trimmed name; the artifactId drops &, < and > and turns spaces into hyphens,
    // so "  R&D <1>  " gives "RD 1" and then "RD-1".
    QTest::newRow("markup characters, spaces around") << "  R&D <1>  " << "R&D <1>" << "RD-1";
}

void TestNewProjectPage::javaProjectGetsAValidArtifactId()
{
    QFETCH(QString, typed);
    QFETCH(QString, folder);
    QFETCH(QString, artifactId);
    QTemporaryDir dir;
    ShellFixture fixture;
    NewProjectPage* page = openNewProjectPage(fixture);
    QTest::keyClicks(page->nameField(), typed);
    // The artifactId field is shown only while Java is chosen and is filled from the name as it is
    // typed.
    QVERIFY(page->artifactIdField()->isVisibleTo(page));
    QCOMPARE(page->artifactIdField()->text(), artifactId);
    page->languageToggle()->button(TwoChoiceToggle::Choice::second)->click();
    QVERIFY(!page->artifactIdField()->isVisibleTo(page));
    page->languageToggle()->button(TwoChoiceToggle::Choice::first)->click();
    chooseLocation(fixture, page, dir.path());
    page->createButton()->click();

    QVERIFY(fixture.topPage<CodeEditorPage>());
    const QString root = dir.path() + "/" + folder;
    QCOMPARE(shared_prefs_handler::getPreviousProjects(), QStringList{root});
    QXmlStreamReader pom(readAll(root + "/pom.xml"));
    QString written;
    // Reading stops at the first artifactId, because written stays null until readElementText sets
    // it.
    while (!pom.atEnd() && written.isNull()) {
        // The plugins further down have artifact ids of their own; the project's comes first.
        if (pom.readNext() == QXmlStreamReader::StartElement && pom.name() == u"artifactId")
            written = pom.readElementText();
    }
    QCOMPARE(written, artifactId);
}

void TestNewProjectPage::showsTheFullTargetAndStartsWhereTheLastProjectWasMade()
{
    QTemporaryDir dir;
    {
        // The first fixture creates a Tiger project, which records its location for the next page.
        ShellFixture fixture;
        NewProjectPage* page = openNewProjectPage(fixture);
        QTest::keyClicks(page->nameField(), " shop ");
        QCOMPARE(page->targetLabel()->text(), QString()); // no location yet
        chooseLocation(fixture, page, dir.path());
        // The target joins the trimmed name to the location: " shop " becomes …/shop.
        QCOMPARE(page->targetLabel()->text(), "Creates " + dir.path() + "/shop");
        page->languageToggle()->button(TwoChoiceToggle::Choice::second)->click();
        page->createButton()->click();
        QVERIFY(fixture.topPage<CodeEditorPage>());
        QVERIFY(QFileInfo(dir.path() + "/shop/main.tig").isFile());
    }
    {
        ShellFixture fixture;
        NewProjectPage* page = openNewProjectPage(fixture);
        // A new page starts at the last location used, shown through getAbsolutePath.
        QCOMPARE(page->locationField()->text(), path_utils::getAbsolutePath(dir.path()));
        QTest::keyClicks(page->nameField(), "cart");
        QCOMPARE(page->targetLabel()->text(), "Creates " + dir.path() + "/cart");
        fixture.picker->answer(std::nullopt);
        page->browseButton()->click();
        // Browse opens the picker in that remembered folder.
        QTRY_COMPARE(fixture.picker->startFolders(), QStringList{dir.path()});
    }
    // A remembered folder that is gone is not offered.
    const QString gone = dir.path();
    // Once the folder is gone the field starts empty, although the setting still holds the old
    // path.
    dir.remove();
    ShellFixture fixture;
    NewProjectPage* page = openNewProjectPage(fixture);
    QCOMPARE(page->locationField()->text(), QString());
    QCOMPARE(shared_prefs_handler::getLastProjectLocation(), gone);
}

QTEST_MAIN(TestNewProjectPage)
#include "tst_new_project_page.moc"

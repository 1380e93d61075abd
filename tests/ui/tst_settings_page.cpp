/*
 * Drives SettingsPage inside a full shell from ShellFixture. Each test opens the page with the top
 * page's settingsButton and leaves with backButton, then often reopens it to see what was kept. An
 * EditableSettingRow toggles between Edit, with its field disabled, and Save, with it enabled; the
 * tests read the stored values back through shared_prefs_handler. One data-driven test pairs a
 * SettingsPage row accessor with its getter through pointer types registered as metatypes.
 * FileWriteBlocker makes writes fail, to show that refused saves leave nothing behind.
 */
#include "shell_fixture.h"
#include "../core/file_write_blocker.h"

#include "components/buttons/two_choice_toggle.h"
#include "pages/settings/editable_setting_row.h"
#include "pages/settings/settings_page.h"
#include "pages/start/starter_page.h"
#include "prefs/shared_prefs_handler.h"
#include "../core/test_settings.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

namespace {

SettingsPage* openSettings(ShellFixture& fixture)
{
    // Clicks the settings button of whatever page is on top, then returns the new top as a
    // SettingsPage, or null if it is not one.
    fixture.shell->navigator().top()->findChild<QAbstractButton*>("settingsButton")->click();
    return fixture.topPage<SettingsPage>();
}

void leave(ShellFixture& fixture)
{
    // Needs a SettingsPage on top; otherwise topPage gives null and the call fails.
    fixture.topPage<SettingsPage>()->findChild<QAbstractButton*>("backButton")->click();
}

using RowOf = EditableSettingRow* (SettingsPage::*)() const;
using Getter = QString (*)();

} // namespace

// Needed so these pointer types can be QTest data columns and fetched with QFETCH.
Q_DECLARE_METATYPE(RowOf)
Q_DECLARE_METATYPE(Getter)

class TestSettingsPage : public QObject {
    Q_OBJECT

public:
    static void initMain() { test_settings::isolate(); }
private slots:
    void init() { test_settings::clear(); }

    void firstVisitShowsTheDefaults();
    void savedTextIsStoredAndShownOnTheNextVisit_data();
    void savedTextIsStoredAndShownOnTheNextVisit();
    void leavingWithoutSavingStoresNothing();
    void compilerChoiceIsStored();
    void refusedSavesLeaveNoTrace();
    void themeSelectorSwitchesTheTheme();
};

void TestSettingsPage::firstVisitShowsTheDefaults()
{
    ShellFixture fixture;
    SettingsPage* page = openSettings(fixture);
    QVERIFY(page);
    // Depth 2 is the starter page with settings on top of it.
    QCOMPARE(fixture.shell->navigator().depth(), 2);
    // The second choice is the local compiler; compilerChoiceIsStored shows the first one is
    // remote.
    QCOMPARE(page->compilerToggle()->choice(), TwoChoiceToggle::Choice::second);
    QCOMPARE(page->tigerPathRow()->field()->text(), QString());
    QCOMPARE(page->tigerPathRow()->field()->placeholderText(), "Built-in compiler");
    QCOMPARE(page->tigerOptionsRow()->field()->text(), "-ac --llvm-runtime-display -llvm-display");
    // The default Java options keep their leading space.
    QCOMPARE(page->javaOptionsRow()->field()->text(), " -f pom.xml");
    // All three rows start read-only with an Edit button.
    for (EditableSettingRow* row : {page->tigerPathRow(), page->tigerOptionsRow(), page->javaOptionsRow()}) {
        QVERIFY(!row->field()->isEnabled());
        QCOMPARE(row->button()->text(), "Edit");
    }
    QCOMPARE(page->themeSelector()->currentText(), "tiger");
}

void TestSettingsPage::savedTextIsStoredAndShownOnTheNextVisit_data()
{
    QTest::addColumn<RowOf>("rowOf");
    QTest::addColumn<Getter>("stored");
    QTest::newRow("tiger path") << RowOf(&SettingsPage::tigerPathRow) << Getter(&shared_prefs_handler::getTigerPath);
    QTest::newRow("tiger options") << RowOf(&SettingsPage::tigerOptionsRow)
                                   << Getter(&shared_prefs_handler::getTigerCompilationOptions);
    QTest::newRow("java options") << RowOf(&SettingsPage::javaOptionsRow)
                                  << Getter(&shared_prefs_handler::getJavaCompilationOptions);
    QTest::newRow("compile service") << RowOf(&SettingsPage::compileServiceRow)
                                     << Getter(&shared_prefs_handler::getRemoteCompileUrl);
    QTest::newRow("service certificate") << RowOf(&SettingsPage::serviceCertificateRow)
                                         << Getter(&shared_prefs_handler::getRemoteCompileCertificate);
}

void TestSettingsPage::savedTextIsStoredAndShownOnTheNextVisit()
{
    QFETCH(RowOf, rowOf);
    QFETCH(Getter, stored);
    ShellFixture fixture;
    // Calls the row accessor of this data row through the member pointer.
    EditableSettingRow* row = (openSettings(fixture)->*rowOf)();
    row->button()->click();
    QVERIFY(row->field()->isEnabled());
    QCOMPARE(row->button()->text(), "Save");
    // Edit unlocks the field but does not give it focus.
    QVERIFY(!row->field()->hasFocus());
    row->field()->setText("<i>/opt/tiger</i>");
    row->button()->click();
    QVERIFY(!row->field()->isEnabled());
    QCOMPARE(row->button()->text(), "Edit");
    // Stored as soon as Save is clicked, markup and all, not only on leaving.
    QCOMPARE(stored(), "<i>/opt/tiger</i>");

    leave(fixture);
    // The reopened page reads the stored value again and shows it.
    QCOMPARE((openSettings(fixture)->*rowOf)()->field()->text(), "<i>/opt/tiger</i>");
}

void TestSettingsPage::leavingWithoutSavingStoresNothing()
{
    ShellFixture fixture;
    EditableSettingRow* row = openSettings(fixture)->javaOptionsRow();
    row->button()->click();
    row->field()->setText("-X");
    // Leaving in the middle of an edit throws away the typed text.
    leave(fixture);
    QCOMPARE(shared_prefs_handler::getJavaCompilationOptions(), " -f pom.xml");
    EditableSettingRow* again = openSettings(fixture)->javaOptionsRow();
    QCOMPARE(again->field()->text(), " -f pom.xml");
    // The new page's row is not in edit mode.
    QVERIFY(!again->isEditing());
}

void TestSettingsPage::compilerChoiceIsStored()
{
    ShellFixture fixture;
    TwoChoiceToggle* toggle = openSettings(fixture)->compilerToggle();
    toggle->button(TwoChoiceToggle::Choice::first)->click();
    // Clicking the first choice stores remote at once, with no Save step.
    QVERIFY(shared_prefs_handler::getIsRemoteSelected());
    leave(fixture);
    toggle = openSettings(fixture)->compilerToggle();
    QCOMPARE(toggle->choice(), TwoChoiceToggle::Choice::first);
    toggle->button(TwoChoiceToggle::Choice::second)->click();
    QVERIFY(!shared_prefs_handler::getIsRemoteSelected());
}

void TestSettingsPage::refusedSavesLeaveNoTrace()
{
    ShellFixture fixture;
    SettingsPage* page = openSettings(fixture);
    const auto dismissError = [&fixture] {
        // A refused write brings up a message box whose text contains "File too large".
        auto* box = fixture.openDialog<QMessageBox>();
        QVERIFY(box);
        QVERIFY2(box->text().contains("File too large"), qPrintable(box->text()));
        box->close();
    };
    {
        FileWriteBlocker blocker;
        page->compilerToggle()->button(TwoChoiceToggle::Choice::first)->click();
        // When the write is refused, the toggle goes back to the second choice.
        QCOMPARE(page->compilerToggle()->choice(), TwoChoiceToggle::Choice::second);
        dismissError();
        EditableSettingRow* path = page->tigerPathRow();
        path->button()->click();
        path->field()->setText("/opt/refused");
        path->button()->click();
        // A refused Save keeps the row in edit mode, so the typed text is not lost.
        QVERIFY(path->isEditing());
        dismissError();
    }
    // The blocker's scope has ended, so this save goes through.
    EditableSettingRow* java = page->javaOptionsRow();
    java->button()->click();
    java->field()->setText("-q");
    java->button()->click();
    QVERIFY(!java->isEditing());

    leave(fixture);
    page = openSettings(fixture);
    // Only the save made without the blocker is still there after reopening.
    QCOMPARE(page->compilerToggle()->choice(), TwoChoiceToggle::Choice::second);
    QCOMPARE(page->tigerPathRow()->field()->text(), QString());
    QCOMPARE(page->javaOptionsRow()->field()->text(), "-q");
}

void TestSettingsPage::themeSelectorSwitchesTheTheme()
{
    ShellFixture fixture;
    auto* start = fixture.topPage<StarterPage>();
    SettingsPage* page = openSettings(fixture);
    EditableSettingRow* row = page->tigerPathRow();
    row->button()->click();
    row->field()->setText("typed, not saved");

    // Down on the selector moves from tiger to the next theme, java.
    QTest::keyClick(page->themeSelector(), Qt::Key_Down);
    QCOMPARE(fixture.shell->themeSwitcher().appTheme(), AppTheme::java);
    // The page stays, with what was typed into it.
    QCOMPARE(fixture.shell->navigator().top(), page);
    QCOMPARE(row->field()->text(), "typed, not saved");

    fixture.shell->themeSwitcher().switchTheme(AppTheme::fusion);
    // A theme switched from outside the page is shown in its selector.
    QCOMPARE(page->themeSelector()->currentText(), "fusion");
    leave(fixture);
    // Back leads to the same starter page object, and the theme is kept.
    QCOMPARE(fixture.shell->navigator().top(), start);
    QCOMPARE(fixture.shell->themeSwitcher().appTheme(), AppTheme::fusion);
}

QTEST_MAIN(TestSettingsPage)
#include "tst_settings_page.moc"

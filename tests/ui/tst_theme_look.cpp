/*
 * Checks how the themes look on screen and whether their colours are readable. The pixel tests
 * grab widgets and compare the colour at a fixed spot with a theme's primary or primaryContainer.
 * The fade test finds the overlay label the shell shows during a theme change and checks that the
 * page and its typed search text survive the change. The contrast tests run each theme's
 * output-level colours, problem mark and tertiary heading through contrast::ratio against the
 * surface each is drawn on.
 */
#include "button_lookup.h"
#include "shell_fixture.h"

#include "look/app_look.h"
#include "look/contrast.h"
#include "look/mark_colours.h"
#include "look/theme_look.h"
#include "components/recent_list/previous_projects_list.h"
#include "pages/start/starter_page.h"
#include "../core/test_settings.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QtTest>


// Lets AppTheme be a QTest data column and a QFETCH target.
Q_DECLARE_METATYPE(AppTheme)

namespace {

// The fade overlay is recognised as the window's direct-child label that carries an opacity
// effect. The tests treat nullptr as the fade having ended.
QLabel* fadeOverlay(QWidget* window)
{
    for (QLabel* label : window->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<QGraphicsOpacityEffect*>(label->graphicsEffect()))
            return label;
    }
    return nullptr;
}

QColor colourInside(QWidget* widget)
{
    // Colour of the pixel six in from the left edge at mid-height of a fresh rendering of the
    // widget. The tests compare it with a theme's fill colours.
    return widget->grab().toImage().pixelColor(6, widget->height() / 2);
}

// Every output line level with a name for data rows and messages.
// everyLevelHasAColourOfItsOwnInEachTheme compares the count of distinct colours with this list's
// size.
const QList<std::pair<OutputLineLevel, const char*>> levels{{OutputLineLevel::plain, "plain"},
                                                           {OutputLineLevel::info, "info"},
                                                           {OutputLineLevel::warning, "warning"},
                                                           {OutputLineLevel::error, "error"},
                                                           {OutputLineLevel::debug, "debug"}};

} // namespace

class TestThemeLook : public QObject {
    Q_OBJECT

public:
    static void initMain() { test_settings::isolate(); }
private slots:
    void init() { test_settings::clear(); }

    void everyStartShowsTheTigerTheme();
    void pagesDrawWithTheCurrentTheme_data();
    void pagesDrawWithTheCurrentTheme();
    void themeChangeFadesAndKeepsThePagesState();
    void outputAndMarksReadOnWhatTheyAreDrawnOn_data();
    void outputAndMarksReadOnWhatTheyAreDrawnOn();
    void everyLevelHasAColourOfItsOwnInEachTheme();
    void aReadableTertiaryIsDrawnAsTheThemeGivesIt();
};

// The first fixture switches to java and is destroyed at the end of the block. The second fixture
// must still open in tiger, so a chosen theme is not kept for the next start.
void TestThemeLook::everyStartShowsTheTigerTheme()
{
    {
        ShellFixture fixture;
        fixture.shell->themeSwitcher().switchTheme(AppTheme::java);
    }
    ShellFixture fixture;
    QCOMPARE(fixture.shell->themeSwitcher().appTheme(), AppTheme::tiger);
    QCOMPARE(fixture.shell->windowTitle(), "Quillon");
    QCOMPARE(colourInside(buttonLabelled(fixture.shell.get(), "New project")), tigerTheme().primary);
}

void TestThemeLook::pagesDrawWithTheCurrentTheme_data()
{
    QTest::addColumn<AppTheme>("theme");
    // One data row per theme, named after it.
    for (AppTheme theme : allAppThemes)
        QTest::newRow(qPrintable(appThemeName(theme))) << theme;
}

void TestThemeLook::pagesDrawWithTheCurrentTheme()
{
    QFETCH(AppTheme, theme);
    ShellFixture fixture;
    fixture.shell->themeSwitcher().switchTheme(theme);
    QCOMPARE(colourInside(buttonLabelled(fixture.shell.get(), "Open project")), themeFor(theme).primary);
    // The start page's own grab is read five pixels in from the shell's bottom-right corner, a
    // spot expected to show the page background in primaryContainer.
    QCOMPARE(fixture.shell->findChild<StarterPage*>()->grab().toImage().pixelColor(fixture.shell->width() - 5,
                                                                                   fixture.shell->height() - 5),
             themeFor(theme).primaryContainer);
}

void TestThemeLook::themeChangeFadesAndKeepsThePagesState()
{
    ShellFixture fixture;
    QVERIFY(QTest::qWaitForWindowExposed(fixture.shell.get()));
    auto* start = fixture.topPage<StarterPage>();
    // Text typed before the change is read back after it, showing the page was kept rather than
    // rebuilt.
    QTest::keyClicks(start->previousProjects()->searchField(), "demo");

    fixture.shell->themeSwitcher().switchTheme(AppTheme::fusion);
    QLabel* overlay = fadeOverlay(fixture.shell.get());
    QVERIFY(overlay);
    QVERIFY(overlay->isVisible());
    // While the fade runs, the overlay covers the whole shell.
    QCOMPARE(overlay->geometry(), fixture.shell->rect());
    // Allows twenty fade lengths for the overlay to go, so a slow run passes while an overlay that
    // never leaves still fails.
    QTRY_VERIFY_WITH_TIMEOUT(!fadeOverlay(fixture.shell.get()), 20 * ThemeLook::fadeMilliseconds);

    QCOMPARE(fixture.topPage<StarterPage>(), start);
    QCOMPARE(start->previousProjects()->searchField()->text(), "demo");

    // The same theme again still notifies and redraws, and a change during a fade leaves one overlay.
    fixture.shell->themeSwitcher().switchTheme(AppTheme::fusion);
    // The second switch comes while the first fade is running, so only one overlay may exist at
    // this point.
    fixture.shell->themeSwitcher().switchTheme(AppTheme::tiger);
    int overlays = 0;
    for (QLabel* label : fixture.shell->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        overlays += qobject_cast<QGraphicsOpacityEffect*>(label->graphicsEffect()) ? 1 : 0;
    QCOMPARE(overlays, 1);
    QTRY_VERIFY_WITH_TIMEOUT(!fadeOverlay(fixture.shell.get()), 20 * ThemeLook::fadeMilliseconds);
    // Once the last fade ends, the button shows tiger's primary again.
    QCOMPARE(colourInside(buttonLabelled(start, "New project")), tigerTheme().primary);
}

void TestThemeLook::outputAndMarksReadOnWhatTheyAreDrawnOn_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("surface");
    // Body text needs 4.5, large text such as headings 3.
    QTest::addColumn<double>("minimumRatio");
    // Each theme gives five output-level rows on its background at 4.5, one row for the problem
    // mark on primaryContainer at 4.5, and one row for the tertiary heading on onBackground at
    // 3.0.
    for (AppTheme appTheme : allAppThemes) {
        const Theme& theme = themeFor(appTheme);
        for (const auto& [level, name] : levels) {
            QTest::addRow("%s: %s line in the output pane", qPrintable(theme.name), name)
                << app_look::levelColour(theme, level) << theme.background << 4.5;
        }
        QTest::addRow("%s: problem mark in the code", qPrintable(theme.name))
            << markColoursFor(theme).problem << theme.primaryContainer << 4.5;
        QTest::addRow("%s: tertiary heading on a page", qPrintable(theme.name))
            << app_look::tertiaryText(theme) << theme.onBackground << 3.0;
    }
}

void TestThemeLook::outputAndMarksReadOnWhatTheyAreDrawnOn()
{
    QFETCH(QColor, colour);
    QFETCH(QColor, surface);
    QFETCH(double, minimumRatio);
    const double ratio = contrast::ratio(colour, surface);
    // A failure message reads like "#aabbcc on #112233: 2.8", so the failing pair can be seen
    // directly.
    QVERIFY2(ratio >= minimumRatio, qPrintable(QStringLiteral("%1 on %2: %3").arg(colour.name(), surface.name()).arg(ratio)));
}

void TestThemeLook::everyLevelHasAColourOfItsOwnInEachTheme()
{
    for (AppTheme appTheme : allAppThemes) {
        // rgb() turns each colour into one ARGB value, so two levels with the same colour land on
        // the same set entry.
        QSet<QRgb> colours;
        for (const auto& [level, name] : levels)
            colours.insert(app_look::levelColour(themeFor(appTheme), level).rgb());
        // A set smaller than the level count means two levels share a colour. The theme name tells
        // which theme failed.
        QVERIFY2(colours.size() == levels.size(), qPrintable(appThemeName(appTheme)));
    }
}

void TestThemeLook::aReadableTertiaryIsDrawnAsTheThemeGivesIt()
{
    for (AppTheme appTheme : allAppThemes) {
        const Theme& theme = themeFor(appTheme);
        // A tertiary that already reaches 3.0 against onBackground must be used unchanged.
        // Otherwise tertiaryText has to give some other colour.
        if (contrast::ratio(theme.tertiary, theme.onBackground) >= 3.0)
            QCOMPARE(app_look::tertiaryText(theme), theme.tertiary);
        else
            QVERIFY(app_look::tertiaryText(theme) != theme.tertiary);
    }
}

QTEST_MAIN(TestThemeLook)
#include "tst_theme_look.moc"

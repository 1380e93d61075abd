#include "button_lookup.h"
#include "shell_fixture.h"

#include "look/theme_look.h"
#include "components/recent_list/previous_projects_list.h"
#include "pages/start/starter_page.h"
#include "../core/test_settings.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

Q_DECLARE_METATYPE(AppTheme)

namespace {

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
    return widget->grab().toImage().pixelColor(6, widget->height() / 2);
}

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
};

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
    for (AppTheme theme : allAppThemes)
        QTest::newRow(qPrintable(appThemeName(theme))) << theme;
}

void TestThemeLook::pagesDrawWithTheCurrentTheme()
{
    QFETCH(AppTheme, theme);
    ShellFixture fixture;
    fixture.shell->themeSwitcher().switchTheme(theme);
    QCOMPARE(colourInside(buttonLabelled(fixture.shell.get(), "Open project")), themeFor(theme).primary);
    QCOMPARE(fixture.shell->findChild<StarterPage*>()->grab().toImage().pixelColor(fixture.shell->width() - 5,
                                                                                   fixture.shell->height() - 5),
             themeFor(theme).primaryContainer);
}

void TestThemeLook::themeChangeFadesAndKeepsThePagesState()
{
    ShellFixture fixture;
    QVERIFY(QTest::qWaitForWindowExposed(fixture.shell.get()));
    auto* start = fixture.topPage<StarterPage>();
    QTest::keyClicks(start->previousProjects()->searchField(), "demo");

    fixture.shell->themeSwitcher().switchTheme(AppTheme::fusion);
    QLabel* overlay = fadeOverlay(fixture.shell.get());
    QVERIFY(overlay);
    QVERIFY(overlay->isVisible());
    QCOMPARE(overlay->geometry(), fixture.shell->rect());
    QTRY_VERIFY_WITH_TIMEOUT(!fadeOverlay(fixture.shell.get()), 20 * ThemeLook::fadeMilliseconds);

    QCOMPARE(fixture.topPage<StarterPage>(), start);
    QCOMPARE(start->previousProjects()->searchField()->text(), "demo");

    // The same theme again still notifies and redraws, and a change during a fade leaves one overlay.
    fixture.shell->themeSwitcher().switchTheme(AppTheme::fusion);
    fixture.shell->themeSwitcher().switchTheme(AppTheme::tiger);
    int overlays = 0;
    for (QLabel* label : fixture.shell->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        overlays += qobject_cast<QGraphicsOpacityEffect*>(label->graphicsEffect()) ? 1 : 0;
    QCOMPARE(overlays, 1);
    QTRY_VERIFY_WITH_TIMEOUT(!fadeOverlay(fixture.shell.get()), 20 * ThemeLook::fadeMilliseconds);
    QCOMPARE(colourInside(buttonLabelled(start, "New project")), tigerTheme().primary);
}

QTEST_MAIN(TestThemeLook)
#include "tst_theme_look.moc"

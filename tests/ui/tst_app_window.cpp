/*
 * Checks the main window's placement and title. window_placement::firstGeometry fits a preferred
 * 1100×700 size into a screen's available area. A shown shell takes its title from the top
 * navigator page. A closed shell's geometry comes back in the next one. Settings are isolated
 * before the application starts and cleared before each test, so a remembered geometry can only
 * come from the earlier shell in the same test.
 */
#include "shell_fixture.h"

#include "shell/window_placement.h"
#include "../core/test_settings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

class TestAppWindow : public QObject {
    Q_OBJECT

public:
    static void initMain() { test_settings::isolate(); }

private slots:
    void init() { test_settings::clear(); }

    void firstGeometryFitsTheScreen_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("expected");
        // Centred: (1920−1100)/2 = 410 and (1040−700)/2 = 170.
        QTest::newRow("large screen: the preferred size, centred")
            << QRect(0, 0, 1920, 1040) << QRect(410, 170, 1100, 700);
        // 1600×1000 at 1.5× with a panel: the window used to be cut off here.
        QTest::newRow("scaled small screen: shrunk to fit with its frame")
            << QRect(0, 26, 1066, 640) << QRect(8, 50, 1050, 592);
        // The screen's offset is kept: x = 1920 + (1280−1100)/2 = 2010, and y = (1024−700)/2 =
        // 162.
        QTest::newRow("second screen to the right") << QRect(1920, 0, 1280, 1024) << QRect(2010, 162, 1100, 700);
    }

    void firstGeometryFitsTheScreen()
    {
        QFETCH(QRect, available);
        QFETCH(QRect, expected);
        QCOMPARE(window_placement::firstGeometry(available, QSize(1100, 700)), expected);
    }

    void titleNamesTheShownPagesProjectAndTheIconIsSet()
    {
        ShellFixture fixture;
        QCOMPARE(fixture.shell->windowTitle(), QString("Quillon"));
        QVERIFY(!fixture.shell->windowIcon().isNull());

        auto* workspace = new QWidget;
        workspace->setWindowTitle(QStringLiteral("shop — Quillon"));
        fixture.shell->navigator().push(workspace);
        QCOMPARE(fixture.shell->windowTitle(), QString("shop — Quillon"));
        fixture.shell->navigator().pop();
        QCOMPARE(fixture.shell->windowTitle(), QString("Quillon"));
    }

    void sizeAndPlaceAreRememberedAcrossStarts()
    {
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        {
            ShellFixture first;
            QVERIFY(available.contains(first.shell->frameGeometry()));
            first.shell->setGeometry(available.x() + 30, available.y() + 40, 730, 490);
            // close() returns true only if the window accepted closing, and the second fixture
            // below must find the geometry set just before it.
            QVERIFY(first.shell->close());
        }
        ShellFixture second;
        QCOMPARE(second.shell->geometry(), QRect(available.x() + 30, available.y() + 40, 730, 490));
    }
};

QTEST_MAIN(TestAppWindow)
#include "tst_app_window.moc"

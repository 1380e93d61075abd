/*
 * Checks the output pane in two parts. OutputView draws and selects the lines of an OutputLines
 * value. OutputBox is a sheet pinned to the bottom of a parent QWidget area; it reloads an output
 * file and changes height when dragged. Each test makes its own ThemeSwitcher, and a parent area
 * wherever geometry is checked. Tests drive the widgets with key and mouse events, or by rewriting
 * the file through file_utils::writeOutput. File reloads are not seen at once, so those checks
 * poll with QTRY_ macros.
 */
#include "look/app_look.h"
#include "look/theme_switcher.h"
#include "components/output_box/output_box.h"
#include "output/output_line_level.h"
#include "output/output_lines.h"
#include "../core/output_lines_text.h"
#include "components/output_box/output_view.h"
#include "output/file_utils.h"
#include "../core/test_settings.h"

#include <QDir>
#include <QFile>
#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class OutputBoxTest : public QObject {
    Q_OBJECT

public:
    // QTEST_MAIN calls initMain before it builds the application, so settings are isolated before
    // any widget reads them.
    static void initMain() { test_settings::isolate(); }

private slots:

    // Passes only if both the error and the warning colour of every theme appear as exact pixels
    // on screen.
    void linesTakeTheirLevelColourFromTheCurrentTheme()
    {
        ThemeSwitcher themes;
        OutputView view(themes);
        view.resize(500, 200);
        // Full blocks leave whole pixels in the pen's colour, whatever the font smoothing does to edges.
        view.setLines(OutputLines(QStringLiteral("[ERROR] \u2588\u2588\u2588\n[WARNING] \u2588\u2588\u2588\n")));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const auto shows = [&view](const QColor& colour) {
            // Grabs only the viewport, so frame and scroll bar pixels cannot match by chance.
            const QImage image = view.viewport()->grab().toImage();
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    // An exact RGB match, not a near one, which is why the text is made of solid
                    // blocks.
                    if (image.pixel(x, y) == colour.rgb())
                        return true;
                }
            }
            return false;
        };
        for (AppTheme theme : allAppThemes) {
            // Switching the theme must repaint with the new palette without setting the lines
            // again.
            themes.switchTheme(theme);
            for (OutputLineLevel level : {OutputLineLevel::error, OutputLineLevel::warning})
                QVERIFY2(shows(app_look::levelColour(themeFor(theme), level)), qPrintable(appThemeName(theme)));
        }
        // By now the last theme in allAppThemes is active, and the tiger error colour must not be
        // on screen.
        QVERIFY(!shows(app_look::levelColour(tigerTheme(), OutputLineLevel::error)));
    }

    void paneShowsEachRewriteOfTheOutputFile()
    {
        QTemporaryDir root;
        // The file exists but is empty before the box is made, so the first load reads real, empty
        // content.
        file_utils::writeOutput("", root.path());
        ThemeSwitcher themes;
        QWidget area;
        area.resize(600, 400);
        OutputBox box(root.path(), file_utils::outputFilePath(root.path()), themes, &area);
        // Empty content becomes one empty line, not zero lines.
        QTRY_COMPARE(linesOf(box.view()->lines()), QStringList{""});

        file_utils::writeOutput("[INFO] one\n<b>two</b>\n", root.path());
        // A trailing newline adds a final empty entry (three here), and markup stays literal text.
        QTRY_COMPARE(linesOf(box.view()->lines()), (QStringList{"[INFO] one", "<b>two</b>", ""}));
        file_utils::writeOutput("[ERROR] shorter", root.path());
        // A shorter rewrite replaces every line; nothing from the longer content is left.
        QTRY_COMPARE(linesOf(box.view()->lines()), QStringList{"[ERROR] shorter"});

        // Deleting the file empties the pane back to one empty line.
        QFile::remove(file_utils::outputFilePath(root.path()));
        QTRY_COMPARE(linesOf(box.view()->lines()), QStringList{""});
        // Writing the file again after deletion is still picked up.
        file_utils::writeOutput("[DEBUG] back", root.path());
        QTRY_COMPARE(linesOf(box.view()->lines()), QStringList{"[DEBUG] back"});
    }

    void sheetIsDraggedBetweenSliverAndFullHeight()
    {
        QTemporaryDir root;
        ThemeSwitcher themes;
        QWidget area;
        area.resize(400, 2000);
        OutputBox box(root.path(), file_utils::outputFilePath(root.path()), themes, &area);
        area.show();
        // In a 400 by 2000 area, the closed sheet is a 60 px sliver on the bottom edge, so its top
        // is at 1940.
        QCOMPARE(box.geometry(), QRect(0, 1940, 400, 60));

        // Sends a press and a move but no release, in the box's own coordinates; a negative toY is
        // above the box's top edge.
        const auto drag = [&box](int fromY, int toY) {
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(50, fromY), box.mapToGlobal(QPointF(50, fromY)),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&box, &press);
            QMouseEvent move(QEvent::MouseMove, QPointF(50, toY), box.mapToGlobal(QPointF(50, toY)), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&box, &move);
        };
        // Moving the grip up 1000 px grows the height from 60 to 1060, so the top goes to 2000 -
        // 1060 = 940.
        drag(5, -995);
        QCOMPARE(box.geometry(), QRect(0, 940, 400, 1060));
        // Dragging far past the top stops at the full area height of 2000.
        drag(5, -5000);
        QCOMPARE(box.geometry(), QRect(0, 0, 400, 2000));
        // Dragging far below the area stops at minimumFraction, not at zero.
        drag(5, 10000);
        QCOMPARE(box.heightFraction(), OutputBox::minimumFraction);
        // In a short area the sliver still shows the whole header to grab.
        area.resize(400, 300);
        // At 300 px, minimumFraction alone would hide the header, so the sliver stays taller than
        // that and still ends on the area's last row, 299.
        QVERIFY(box.height() > 300 * OutputBox::minimumFraction);
        QCOMPARE(box.geometry().bottom(), 299);

        // The fraction is kept across resizes: 0.5 of 600 gives a 300 px sheet with its top at
        // 300.
        box.setHeightFraction(0.5);
        area.resize(400, 600);
        QCOMPARE(box.geometry(), QRect(0, 300, 400, 300));
    }

    // A view that showed the end keeps showing it as lines come; one the user scrolled up stays.
    void newOutputFollowsTheEndOnlyWhenItWasShown_data()
    {
        QTest::addColumn<bool>("atEnd");
        QTest::newRow("scrolled up") << false;
        QTest::newRow("showing the end") << true;
    }

    void newOutputFollowsTheEndOnlyWhenItWasShown()
    {
        QFETCH(bool, atEnd);
        QTemporaryDir root;
        QStringList many;
        // 500 lines is far more than a 400 px pane can show, so the scroll bar has room to move.
        for (int index = 0; index < 500; ++index)
            many << QString("[INFO] line %1").arg(index);
        // Joined with no trailing newline, so the count is exactly 500 and not 501.
        file_utils::writeOutput(many.join('\n'), root.path());
        ThemeSwitcher themes;
        QWidget area;
        area.resize(400, 400);
        OutputBox box(root.path(), file_utils::outputFilePath(root.path()), themes, &area);
        // Full height, so the view fills the whole area.
        box.setHeightFraction(1.0);
        QTRY_COMPARE(box.view()->lines().count(), qsizetype(500));
        QScrollBar* scroll = box.view()->verticalScrollBar();
        scroll->setValue(atEnd ? scroll->maximum() : 100);
        many << "[INFO] more" << "[INFO] and more";
        file_utils::writeOutput(many.join('\n'), root.path());
        QTRY_COMPARE(box.view()->lines().count(), qsizetype(502));
        // Makes sure the view can really scroll, so the follow check below cannot pass by
        // accident.
        QVERIFY(scroll->maximum() > 400);
        // At the end, the value follows the new maximum; when scrolled up, it stays at 100.
        QCOMPARE(scroll->value(), atEnd ? scroll->maximum() : 100);
    }

    void aRunOpensTheSheetUnlessTheUserSetItsHeight()
    {
        QTemporaryDir root;
        ThemeSwitcher themes;
        QWidget area;
        area.resize(400, 900);
        OutputBox box(root.path(), file_utils::outputFilePath(root.path()), themes, &area);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        box.openForRun();
        // When no height was set, a run opens the sheet to 300 of the area's 900 px.
        QCOMPARE(box.geometry(), QRect(0, 600, 400, 300));
        // Higher already: a run does not shrink it.
        box.setHeightFraction(0.5);
        box.openForRun();
        QCOMPARE(box.heightFraction(), 0.5);

        // (5, 5) is inside the header, where a drag starts.
        const QPoint grip(5, 5);
        QTest::mousePress(&box, Qt::LeftButton, {}, grip);
        // Moves the grip 400 px down, from 450 to 50 px tall, which is below runFraction; the
        // release ends the drag.
        QMouseEvent move(QEvent::MouseMove, grip + QPoint(0, 400), box.mapToGlobal(grip + QPoint(0, 400)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&box, &move);
        QTest::mouseRelease(&box, Qt::LeftButton, {}, grip + QPoint(0, 400));
        const double dragged = box.heightFraction();
        QVERIFY(dragged < OutputBox::runFraction);
        // Once the user has dragged the height, a run leaves it alone even though it is lower than
        // a run would set.
        box.openForRun();
        QCOMPARE(box.heightFraction(), dragged);
    }

    void dragSelectsTextThatCopyPutsOnTheClipboard()
    {
        ThemeSwitcher themes;
        OutputView view(themes);
        view.resize(600, 300);
        view.setLines(OutputLines("[INFO] first line\r\n[ERROR] second line\r\nthird\n"));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QFontMetrics metrics(view.font());
        // The middle of a character, so rounding can't move the point to its neighbour.
        const auto at = [&](qsizetype line, qsizetype column) {
            // Treats every character as wide as M. Column 7 of "[INFO] first" is the 'f' at index
            // 7.
            return QPoint(metrics.horizontalAdvance(QString(int(column), u'M')) + metrics.horizontalAdvance(u'M') / 4,
                          int(line) * metrics.lineSpacing() + metrics.lineSpacing() / 2);
        };
        // A known clipboard value shows whether a copy wrote anything.
        QGuiApplication::clipboard()->setText("before");

        // Copying with nothing selected leaves the clipboard as it was.
        QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("before"));

        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, at(0, 7));
        QTest::mouseMove(view.viewport(), at(1, 7));
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, at(1, 7));
        QCOMPARE(view.selectedText(), QString("first line\n[ERROR]"));
        QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("first line\n[ERROR]"));

        // Select all gives every line joined by \n, keeps the final newline, and has no CRs.
        QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(view.selectedText(), QString("[INFO] first line\n[ERROR] second line\nthird\n"));

        // New output shorter than the selection: only what is still there is copied.
        view.setLines(OutputLines("[INFO] x"));
        // The select-all range is cut down to the new, shorter text.
        QCOMPARE(view.selectedText(), QString("[INFO] x"));
        // A click without a drag clears the selection.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at(0, 2));
        QCOMPARE(view.selectedText(), QString());
    }
};

QTEST_MAIN(OutputBoxTest)
#include "tst_output_box.moc"

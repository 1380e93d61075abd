#include "look/theme_switcher.h"
#include "components/output_box/output_box.h"
#include "output/output_file_watch.h"
#include "output/output_line_level.h"
#include "output/output_lines.h"
#include "components/output_box/output_view.h"
#include "output/file_utils.h"

#include <QDir>
#include <QFile>
#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(OutputLineLevel)

namespace {

QStringList linesOf(const OutputLines& lines)
{
    QStringList result;
    for (qsizetype index = 0; index < lines.count(); ++index)
        result << lines.line(index).toString();
    return result;
}

} // namespace

class OutputBoxTest : public QObject {
    Q_OBJECT

private slots:
    void lineLevel_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<OutputLineLevel>("level");
        QTest::newRow("info") << "[INFO] Building" << OutputLineLevel::info;
        QTest::newRow("tag alone") << "[INFO]" << OutputLineLevel::info;
        QTest::newRow("error") << "[ERROR] failed" << OutputLineLevel::error;
        QTest::newRow("debug") << "[DEBUG] x=1" << OutputLineLevel::debug;
        QTest::newRow("warning") << "[WARNING] Run stopped." << OutputLineLevel::warning;
        QTest::newRow("untagged") << "Hello" << OutputLineLevel::plain;
        QTest::newRow("empty") << "" << OutputLineLevel::plain;
        QTest::newRow("leading space") << " [INFO] x" << OutputLineLevel::plain;
        QTest::newRow("lower case") << "[info] x" << OutputLineLevel::plain;
        QTest::newRow("mixed case") << "[Info] x" << OutputLineLevel::plain;
        QTest::newRow("short warn") << "[WARN] x" << OutputLineLevel::plain;
        QTest::newRow("tag later in line") << "x [ERROR]" << OutputLineLevel::plain;
        QTest::newRow("carriage return kept") << "[INFO] x\r" << OutputLineLevel::plain;
        QTest::newRow("line separator") << QString("[ERROR] a") + QChar(0x2028) << OutputLineLevel::plain;
        QTest::newRow("paragraph separator") << QString("[DEBUG]") + QChar(0x2029) + "b" << OutputLineLevel::plain;
    }

    void lineLevel()
    {
        QFETCH(QString, line);
        QFETCH(OutputLineLevel, level);
        QCOMPARE(outputLineLevel(line), level);
    }

    void levelColours()
    {
        QCOMPARE(outputLineColour(OutputLineLevel::info), QColor("#2196F3"));
        QCOMPARE(outputLineColour(OutputLineLevel::error), QColor("#F44336"));
        QCOMPARE(outputLineColour(OutputLineLevel::debug), QColor("#9E9E9E"));
        QCOMPARE(outputLineColour(OutputLineLevel::warning), QColor("#FF9800"));
        QCOMPARE(outputLineColour(OutputLineLevel::plain), QColor("#FFFFFF"));
    }

    void linesAreCutAtLineFeedsOnly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("three ended lines") << "[INFO] a\n[ERROR] b\nc\n" << QStringList{"[INFO] a", "[ERROR] b", "c", ""};
        QTest::newRow("empty file") << "" << QStringList{""};
        QTest::newRow("no final line feed") << "a\nb" << QStringList{"a", "b"};
        QTest::newRow("crlf keeps the cr") << "a\r\nb\r\n" << QStringList{"a\r", "b\r", ""};
        QTest::newRow("markup stays text") << "<b>bold</b> &amp;" << QStringList{"<b>bold</b> &amp;"};
    }

    void linesAreCutAtLineFeedsOnly()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        const OutputLines cut(text);
        QCOMPARE(linesOf(cut), lines);
        qsizetype longest = 0;
        for (const QString& line : lines)
            longest = std::max(longest, line.size());
        QCOMPARE(cut.longestLine(), longest);
    }

    void paneShowsEachRewriteOfTheOutputFile()
    {
        QTemporaryDir root;
        file_utils::writeOutput("", root.path());
        ThemeSwitcher themes;
        QWidget area;
        area.resize(600, 400);
        OutputBox box(root.path(), file_utils::outputFilePath(root.path()), themes, &area);
        QTRY_COMPARE(linesOf(box.view()->lines()), QStringList{""});

        file_utils::writeOutput("[INFO] one\n<b>two</b>\n", root.path());
        QTRY_COMPARE(linesOf(box.view()->lines()), (QStringList{"[INFO] one", "<b>two</b>", ""}));
        file_utils::writeOutput("[ERROR] shorter", root.path());
        QTRY_COMPARE(linesOf(box.view()->lines()), QStringList{"[ERROR] shorter"});

        QFile::remove(file_utils::outputFilePath(root.path()));
        QTRY_COMPARE(linesOf(box.view()->lines()), QStringList{""});
        file_utils::writeOutput("[DEBUG] back", root.path());
        QTRY_COMPARE(linesOf(box.view()->lines()), QStringList{"[DEBUG] back"});
    }

    void watchStartsBeforeTheOutputFolderExists()
    {
        QTemporaryDir root;
        OutputFileWatch watch(root.path(), file_utils::outputFilePath(root.path()));
        file_utils::writeOutput("[INFO] first run", root.path());
        QTRY_COMPARE(linesOf(watch.lines()), QStringList{"[INFO] first run"});
        file_utils::writeOutput("[INFO] second run", root.path());
        QTRY_COMPARE(linesOf(watch.lines()), QStringList{"[INFO] second run"});
    }

    void otherFilesInTheOutputFolderCauseNoRead()
    {
        QTemporaryDir root;
        file_utils::writeOutput("kept", root.path());
        OutputFileWatch watch(root.path(), file_utils::outputFilePath(root.path()));
        QTRY_COMPARE(linesOf(watch.lines()), QStringList{"kept"});
        QStringList readTexts;
        connect(&watch, &OutputFileWatch::linesChanged, this, [&] { readTexts << watch.lines().text(); });
        QFile other(file_utils::outputFolderPath(root.path()) + "/other");
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("x");
        other.close();
        // Events arrive in order: a read caused by the other file would show "kept" before "next".
        file_utils::writeOutput("next", root.path());
        QTRY_COMPARE(linesOf(watch.lines()), QStringList{"next"});
        QVERIFY(!readTexts.contains("kept"));
    }

    void undecodableOutputShowsEmpty()
    {
        QTemporaryDir root;
        file_utils::writeOutput("", root.path());
        QFile file(file_utils::outputFilePath(root.path()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\xff\xfe broken");
        file.close();
        OutputFileWatch watch(root.path(), file_utils::outputFilePath(root.path()));
        QSignalSpy changed(&watch, &OutputFileWatch::linesChanged);
        QVERIFY(changed.wait());
        QCOMPARE(linesOf(watch.lines()), QStringList{""});
    }

    void sheetIsDraggedBetweenSliverAndFullHeight()
    {
        QTemporaryDir root;
        ThemeSwitcher themes;
        QWidget area;
        area.resize(400, 2000);
        OutputBox box(root.path(), file_utils::outputFilePath(root.path()), themes, &area);
        area.show();
        QCOMPARE(box.geometry(), QRect(0, 1940, 400, 60));

        const auto drag = [&box](int fromY, int toY) {
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(50, fromY), box.mapToGlobal(QPointF(50, fromY)),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&box, &press);
            QMouseEvent move(QEvent::MouseMove, QPointF(50, toY), box.mapToGlobal(QPointF(50, toY)), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&box, &move);
        };
        drag(5, -995);
        QCOMPARE(box.geometry(), QRect(0, 940, 400, 1060));
        drag(5, -5000);
        QCOMPARE(box.geometry(), QRect(0, 0, 400, 2000));
        drag(5, 10000);
        QCOMPARE(box.heightFraction(), OutputBox::minimumFraction);
        // In a short area the sliver still shows the whole header to grab.
        area.resize(400, 300);
        QVERIFY(box.height() > 300 * OutputBox::minimumFraction);
        QCOMPARE(box.geometry().bottom(), 299);

        box.setHeightFraction(0.5);
        area.resize(400, 600);
        QCOMPARE(box.geometry(), QRect(0, 300, 400, 300));
    }

    void newOutputNeverMovesTheView()
    {
        QTemporaryDir root;
        QStringList many;
        for (int index = 0; index < 500; ++index)
            many << QString("[INFO] line %1").arg(index);
        file_utils::writeOutput(many.join('\n'), root.path());
        ThemeSwitcher themes;
        QWidget area;
        area.resize(400, 400);
        OutputBox box(root.path(), file_utils::outputFilePath(root.path()), themes, &area);
        box.setHeightFraction(1.0);
        QTRY_COMPARE(box.view()->lines().count(), qsizetype(500));
        box.view()->verticalScrollBar()->setValue(100);
        many << "[INFO] more";
        file_utils::writeOutput(many.join('\n'), root.path());
        QTRY_COMPARE(box.view()->lines().count(), qsizetype(501));
        QCOMPARE(box.view()->verticalScrollBar()->value(), 100);
    }

    void dragSelectsTextThatCopyPutsOnTheClipboard()
    {
        OutputView view;
        view.resize(600, 300);
        view.setLines(OutputLines("[INFO] first line\r\n[ERROR] second line\r\nthird\n"));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QFontMetrics metrics(view.font());
        // The middle of a character, so rounding can't move the point to its neighbour.
        const auto at = [&](qsizetype line, qsizetype column) {
            return QPoint(metrics.horizontalAdvance(QString(int(column), u'M')) + metrics.horizontalAdvance(u'M') / 4,
                          int(line) * metrics.lineSpacing() + metrics.lineSpacing() / 2);
        };
        QGuiApplication::clipboard()->setText("before");

        QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("before"));

        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, at(0, 7));
        QTest::mouseMove(view.viewport(), at(1, 7));
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, at(1, 7));
        QCOMPARE(view.selectedText(), QString("first line\n[ERROR]"));
        QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("first line\n[ERROR]"));

        QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(view.selectedText(), QString("[INFO] first line\n[ERROR] second line\nthird\n"));

        // New output shorter than the selection: only what is still there is copied.
        view.setLines(OutputLines("[INFO] x"));
        QCOMPARE(view.selectedText(), QString("[INFO] x"));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at(0, 2));
        QCOMPARE(view.selectedText(), QString());
    }
};

QTEST_MAIN(OutputBoxTest)
#include "tst_output_box.moc"

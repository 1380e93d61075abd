/*
 * Checks FileDetail end to end. Picking entries opens tabs newest first and one per path, and
 * entries that are not files open as read-only errors. The grammar follows the project kind, the
 * code stays above the collapsed output pane, and error places in build output are parsed, marked
 * in the gutter and opened by a click. init writes a.tig, b.tig and c.tig into a fresh temporary
 * folder and loads it through ProjectService, and cleanup destroys the FileDetail before the
 * folder. Entries may be read in the background, so tests open files through pick, which waits for
 * entryOpened when needed.
 */
#include "../core/file_bytes.h"
#include "look/theme_switcher.h"
#include "components/editor/code_editor.h"
#include "components/editor/code_view.h"
#include "editing/editor_model.h"
#include "components/file_detail/file_detail.h"
#include "output/error_places.h"
#include "components/editor/tiger_assist.h"
#include "components/output_box/output_box.h"
#include "components/output_box/output_view.h"
#include "output/output_lines.h"
#include "output/file_utils.h"
#include "model/project_service.h"
#include "../core/test_settings.h"

#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class FileDetailTest : public QObject {
    Q_OBJECT

public:
    static void initMain() { test_settings::isolate(); }

private:
    // Held by pointer so that init can give each test a new folder.
    std::unique_ptr<QTemporaryDir> _dir;
    ThemeSwitcher _themes;
    std::unique_ptr<FileDetail> _detail;

    // Whether the file is shown; a read still running when the wait ends fails the caller.
    bool pick(const QString& name)
    {
        QSignalSpy opened(_detail.get(), &FileDetail::entryOpened);
        const int before = _detail->editorModel().numberOfFiles();
        _detail->showEntry(_dir->filePath(name));
        // If showEntry already added a tab, or the file was open before and no read is running,
        // there is nothing to wait for. Only a pending read waits on entryOpened, and if the
        // signal does not arrive in time, pick returns false.
        if (_detail->editorModel().numberOfFiles() == before && _detail->isReading())
            return opened.wait();
        return true;
    }

    QStringList tabs() const
    {
        QStringList names;
        const EditorModel& model = _detail->editorModel();
        for (int index = 0; index < model.numberOfFiles(); ++index)
            names << model.getFileWithIndex(index).name + (index == model.currentIndex() ? "*" : "");
        return names;
    }

private slots:
    void init()
    {
        _dir = std::make_unique<QTemporaryDir>();
        writeBytes(_dir->filePath("a.tig"), "let in end\n");
        // b.tig and c.tig share their text, so files must be told apart by path alone.
        writeBytes(_dir->filePath("b.tig"), "same");
        writeBytes(_dir->filePath("c.tig"), "same");
        _detail = std::make_unique<FileDetail>(ProjectService().load(_dir->path()), _themes);
        _detail->resize(900, 700);
        _detail->show();
    }

    void cleanup()
    {
        _detail.reset();
        _dir.reset();
    }

    void pickedFilesOpenNewestFirstOncePerFile()
    {
        QVERIFY(pick("a.tig"));
        QCOMPARE(tabs(), QStringList{"a.tig*"});
        QVERIFY(pick("a.tig"));
        QCOMPARE(tabs(), QStringList{"a.tig*"});
        QVERIFY(pick("b.tig"));
        // A newly opened file's tab goes first.
        QCOMPARE(tabs(), (QStringList{"b.tig*", "a.tig"}));
        QVERIFY(pick("a.tig"));
        // Picking a.tig again selects its tab where it stands instead of moving it.
        QCOMPARE(tabs(), (QStringList{"b.tig", "a.tig*"}));
        // Equal texts are still different files.
        QVERIFY(pick("c.tig"));
        QCOMPARE(tabs(), (QStringList{"c.tig*", "b.tig", "a.tig"}));
        QCOMPARE(_detail->codeEditor()->currentView()->text(), QString("same"));
    }

    void closedFileReopens()
    {
        QVERIFY(pick("a.tig"));
        EditorModel& model = _detail->editorModel();
        // Closed through the model directly; picking the file again must open a new tab.
        model.closeFile(model.getFileWithIndex(0));
        QVERIFY(pick("a.tig"));
        QCOMPARE(tabs(), QStringList{"a.tig*"});
    }

    void entriesThatAreNoFilesNeverBlock_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("fifo") << "pipe";
        QTest::newRow("folder") << "folder";
    }

    void entriesThatAreNoFilesNeverBlock()
    {
        QFETCH(QString, name);
        // Both a FIFO and a folder are made for every row, and only the row's name is picked.
        // Opening a FIFO for reading waits for a writer, so a read that opened it would not finish
        // and pick would fail.
        QCOMPARE(::mkfifo(QFile::encodeName(_dir->filePath("pipe")).constData(), 0600), 0);
        QVERIFY(QDir(_dir->path()).mkpath("folder"));
        QVERIFY(pick(name));
        const FileEditor& entry = _detail->editorModel().getFileWithIndex(0);
        QCOMPARE(entry.code, QString("Error: The provided entity is not a file."));
        QVERIFY(entry.readOnly);
    }

    void grammarFollowsTheProjectKind()
    {
        QCOMPARE(_detail->projectType(), ProjectType::tiger);
        QTemporaryDir java;
        // pom.xml makes this folder a Java project, while the fixture folder with only .tig files
        // gives Tiger.
        writeBytes(java.filePath("pom.xml"), "<project/>");
        FileDetail javaDetail(ProjectService().load(java.path()), _themes);
        QCOMPARE(javaDetail.projectType(), ProjectType::java);
    }

    void codeEndsAboveTheCollapsedOutputPane_data()
    {
        QTest::addColumn<int>("height");
        QTest::newRow("low window: the pane's header decides") << 400;
        QTest::newRow("tall window: the pane's share decides") << 2000;
    }

    // Ctrl+End in a long file must show the caret's line and the horizontal scroll bar, both
    // above the pane's header.
    void codeEndsAboveTheCollapsedOutputPane()
    {
        QFETCH(int, height);
        QByteArray text;
        for (int line = 0; line < 300; ++line)
            text += "var line" + QByteArray::number(line) + " := \"" + QByteArray(300, 'x') + "\"\n";
        writeBytes(_dir->filePath("long.tig"), text + "last");
        _detail->resize(900, height);
        pick("long.tig");
        CodeView* view = _detail->codeEditor()->currentView();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);

        OutputBox* pane = _detail->outputBox();
        // The pane is collapsed; its top is the limit for the scroll bar, the viewport and the
        // caret's line.
        QCOMPARE(pane->height(), pane->collapsedHeight());
        const int paneTop = pane->y();
        // Maps a y inside widget into FileDetail's coordinates, where it can be compared with the
        // pane's y.
        const auto bottomInDetail = [this](QWidget* widget, int y) {
            return widget->mapTo(_detail.get(), QPoint(0, y)).y();
        };
        QTRY_VERIFY(view->horizontalScrollBar()->isVisible());
        QCOMPARE_LE(bottomInDetail(view->horizontalScrollBar(), view->horizontalScrollBar()->height()), paneTop);
        QCOMPARE_LE(bottomInDetail(view->viewport(), view->viewport()->height()), paneTop);
        const long caret = view->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
        const long caretLine = view->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, caret);
        QCOMPARE(caretLine, 300L);
        // Bottom of the caret's line: its top in the viewport plus that line's height.
        const int caretBottom = int(view->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, caret)
                                    + view->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, caretLine));
        QCOMPARE_LE(bottomInDetail(view->viewport(), caretBottom), paneTop);
    }

    void paneSitsAtTheBottomAndTheAccentFollowsTheTheme()
    {
        QCOMPARE(_detail->editorModel().style().accentColor, _themes.currentTheme().primary);
        // init sized the window 700 high, and QRect::bottom is top + height - 1, so 699 means the
        // pane reaches the last row of pixels.
        QCOMPARE(_detail->outputBox()->geometry().bottom(), 699);
        _themes.switchTheme(AppTheme::java);
        QCOMPARE(_detail->editorModel().style().accentColor, javaTheme().primary);
    }

    void errorLinesAreReadFromErrorOutput_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QStringList>("places");  // "file:line", lines 1-based as printed

        QTest::newRow("javac through Maven")
            << "[ERROR] /p/src/main/java/Main.java:[5,9] cannot find symbol" << QStringList{"/p/src/main/java/Main.java:5"};
        QTest::newRow("tiger line and column") << "[ERROR] /p/main.tig:4.5-10: type mismatch" << QStringList{"/p/main.tig:4"};
        QTest::newRow("tiger range over lines") << "[ERROR] /p/main.tig:4.9-6.3: error: x" << QStringList{"/p/main.tig:4"};
        // Relative paths are resolved against the root passed to fromOutput, "/root".
        QTest::newRow("relative to the project") << "[ERROR] main.tig:2: syntax error" << QStringList{"/root/main.tig:2"};
        // Only the line naming a source place counts; the "exited with code" line has none.
        QTest::newRow("runtime error of a run")
            << "[ERROR] \"/root/exec\" exited with code 1.\n[ERROR] /root/main.tig:3.7: runtime error: nil record"
            << QStringList{"/root/main.tig:3"};
        // One line may hold several places: the second line gives both b.tig:3 and a.tig:7.
        QTest::newRow("two places, two lines")
            << "[ERROR] a.tig:1:\n[ERROR] x b.tig:3.1: and a.tig:7:" << QStringList{"/root/a.tig:1", "/root/a.tig:7", "/root/b.tig:3"};
        QTest::newRow("only error lines count") << "[INFO] a.tig:1:\n[WARNING] a.tig:2:\na.tig:3:" << QStringList{};
        QTest::newRow("no line zero or bare names") << "[ERROR] a.tig:0: x\n[ERROR] a.tig is wrong" << QStringList{};
    }

    void errorLinesAreReadFromErrorOutput()
    {
        QFETCH(QString, output);
        QFETCH(QStringList, places);

        QStringList found;
        // ByFile maps each file path to its places keyed by 0-based line, hence the + 1 when
        // printing.
        const error_places::ByFile byFile = error_places::fromOutput(OutputLines(output), "/root");
        for (auto file = byFile.cbegin(); file != byFile.cend(); ++file)
            for (const int line : file.value().keys())
                found << QString("%1:%2").arg(file.key()).arg(line + 1);
        // Sorted to match the expected lists whatever order the maps iterate in.
        found.sort();
        QCOMPARE(found, places);
    }

    void errorLinesAreMarkedInTheGutter()
    {
        // Three lines, so that line index 1 exists for the marker.
        writeBytes(_dir->filePath("a.tig"), "let\n  var x := 1\nin x end\n");
        QVERIFY(pick("a.tig"));
        const auto marked = [this](const QString& name) {
            QList<int> lines;
            const EditorModel& model = _detail->editorModel();
            for (int index = 0; index < model.numberOfFiles(); ++index) {
                const FileEditor& entry = model.getFileWithIndex(index);
                if (entry.name != name)
                    continue;
                CodeView* view = _detail->codeEditor()->viewOf(entry);
                for (int line = 0; line < view->lines(); ++line)
                    if (view->markersAtLine(line) & (1 << CodeView::errorMarker))
                        lines << line;
            }
            return lines;
        };

        file_utils::writeOutput("[ERROR] " + _dir->filePath("a.tig") + ":2.7-8: type mismatch\n[ERROR] b.tig:1:\n",
                                _dir->path());
        QTRY_COMPARE(marked("a.tig"), QList<int>{1});
        // The gutter message is the place and text without the "[ERROR] " prefix.
        QCOMPARE(_detail->codeEditor()->currentView()->gutterMessagesOn(1),
                 _dir->filePath("a.tig") + ":2.7-8: type mismatch");
        // A file opened after the run is marked too.
        QVERIFY(pick("b.tig"));
        QCOMPARE(marked("b.tig"), QList<int>{0});

        // Output without error lines clears the markers in every view.
        file_utils::writeOutput("[INFO] all good\n", _dir->path());
        QTRY_COMPARE(marked("a.tig"), QList<int>{});
        QCOMPARE(marked("b.tig"), QList<int>{});
    }

    void clickingAPlaceInTheOutputOpensIt_data()
    {
        QTest::addColumn<QString>("output"); // ROOT stands for the project root
        QTest::addColumn<QString>("tab");    // with the caret as line.column, or empty
        QTest::addColumn<QString>("status");

        QTest::newRow("tiger range") << "[ERROR] place.tig:2.7-8: type mismatch" << "place.tig 2.7" << "";
        QTest::newRow("tiger line") << "[ERROR] src/deep.tig:3: syntax error" << "deep.tig 3.1" << "";
        QTest::newRow("tiger runtime") << "[ERROR] ROOT/place.tig:4.3: runtime error: nil" << "place.tig 4.3" << "";
        QTest::newRow("maven") << "[ERROR] ROOT/src/Main.java:[2,5] cannot find symbol" << "Main.java 2.5" << "";
        // A missing file, or one outside the root, only sets the status text and opens no tab.
        QTest::newRow("missing") << "[ERROR] gone.tig:1:" << "" << "Cannot open ROOT/gone.tig: no such file.";
        QTest::newRow("outside") << "[ERROR] /etc/x.tig:1:" << "" << "Cannot open /etc/x.tig: it is outside the project.";
    }

    void clickingAPlaceInTheOutputOpensIt()
    {
        QFETCH(QString, output);
        QFETCH(QString, tab);
        QFETCH(QString, status);
        // Four lines, so every place's line and column exist in the files.
        const QByteArray lines = "line one\nline two\nline three\nline four\n";
        QVERIFY(QDir(_dir->path()).mkpath("src"));
        for (const char* name : {"place.tig", "src/deep.tig", "src/Main.java"})
            writeBytes(_dir->filePath(name), lines);
        output.replace("ROOT", _dir->path());
        OutputBox* box = _detail->outputBox();
        // Expands the pane so that the output lines can be seen and clicked.
        box->setHeightFraction(0.5);
        // The leading "[INFO] before" puts the place on the second output line.
        file_utils::writeOutput("[INFO] before\n" + output + "\n", _dir->path());
        OutputView* view = box->view();
        QTRY_COMPARE(view->lines().count(), 3);

        // The pointer over the place's second character, on the second line.
        const OutputPlace place = output_place::findAll(output).at(0);
        // left(place.start + 1) spans the text up to and including the place's first character, so
        // its advance plus 2 lands inside the second; 1.5 line spacings is the middle of the
        // second line.
        const QPoint point(view->fontMetrics().horizontalAdvance(output.left(place.start + 1)) + 2,
                           view->fontMetrics().lineSpacing() * 3 / 2);
        // A move to where the pointer already is would not be reported.
        QTest::mouseMove(view->viewport(), QPoint(1, 1));
        QTest::mouseMove(view->viewport(), point);
        // The pointing hand shows the view found a place under the pointer before the click is
        // sent.
        QTRY_COMPARE(view->viewport()->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point);

        // A place that opens leaves the status empty.
        QTRY_COMPARE(box->statusText(), QString(status).replace("ROOT", _dir->path()));
        if (tab.isEmpty()) {
            QCOMPARE(_detail->editorModel().numberOfFiles(), 0);
            return;
        }
        // The tab column's first word is the file name, which must open as the first and current
        // tab.
        QTRY_COMPARE(tabs().value(0), tab.section(' ', 0, 0) + "*");
        int line = 0;
        int index = 0;
        _detail->codeEditor()->currentView()->getCursorPosition(&line, &index);
        // Cursor positions are 0-based; the expected text is the 1-based line.column.
        QCOMPARE(QString("%1.%2").arg(line + 1).arg(index + 1), tab.section(' ', 1));
        QVERIFY(_detail->codeEditor()->currentView()->hasFocus());
    }

    void aDefinitionInAnImportedFileOpensItsTab()
    {
        // "twice" starts at index 9 of lib.tig's second line, which is "2.10" in 1-based form.
        writeBytes(_dir->filePath("lib.tig"), "/* doubles */\nfunction twice(n: int): int = n * 2\n");
        writeBytes(_dir->filePath("main.tig"), "let\n  import \"lib.tig\"\nin\n  twice(1)\nend\n");
        pick("main.tig");
        CodeView* main = _detail->codeEditor()->currentView();
        TigerAssist* assist = main->findChild<TigerAssist*>();
        QTRY_VERIFY(assist->isCurrent());
        main->setCursorPosition(3, 4);
        QTest::mouseClick(main->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          QPoint(int(main->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL,
                                                         main->positionFromLineIndex(3, 4))) + 2,
                                 int(main->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL,
                                                         main->positionFromLineIndex(3, 4))) + 4));
        // lib.tig opens as a new first tab and becomes current.
        QTRY_COMPARE(tabs(), (QStringList{"lib.tig*", "main.tig"}));
        int line = 0;
        int index = 0;
        _detail->codeEditor()->currentView()->getCursorPosition(&line, &index);
        QCOMPARE(QString("%1.%2").arg(line + 1).arg(index + 1), QString("2.10"));
    }
};

QTEST_MAIN(FileDetailTest)
#include "tst_file_detail.moc"

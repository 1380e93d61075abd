#include "../core/file_bytes.h"
#include "look/theme_switcher.h"
#include "components/editor/code_editor.h"
#include "components/editor/code_view.h"
#include "editing/editor_model.h"
#include "components/file_detail/file_detail.h"
#include "output/error_places.h"
#include "components/output_box/output_box.h"
#include "output/output_lines.h"
#include "output/file_utils.h"
#include "model/project_service.h"

#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class FileDetailTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> _dir;
    ThemeSwitcher _themes;
    std::unique_ptr<FileDetail> _detail;

    void pick(const QString& name)
    {
        QSignalSpy opened(_detail.get(), &FileDetail::entryOpened);
        const int before = _detail->editorModel().numberOfFiles();
        _detail->showEntry(_dir->filePath(name));
        if (_detail->editorModel().numberOfFiles() == before && _detail->isReading())
            QVERIFY(opened.wait());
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
        pick("a.tig");
        QCOMPARE(tabs(), QStringList{"a.tig*"});
        pick("a.tig");
        QCOMPARE(tabs(), QStringList{"a.tig*"});
        pick("b.tig");
        QCOMPARE(tabs(), (QStringList{"b.tig*", "a.tig"}));
        pick("a.tig");
        QCOMPARE(tabs(), (QStringList{"b.tig", "a.tig*"}));
        // Equal texts are still different files.
        pick("c.tig");
        QCOMPARE(tabs(), (QStringList{"c.tig*", "b.tig", "a.tig"}));
        QCOMPARE(_detail->codeEditor()->currentView()->text(), QString("same"));
    }

    void closedFileReopens()
    {
        pick("a.tig");
        EditorModel& model = _detail->editorModel();
        model.closeFile(model.getFileWithIndex(0));
        pick("a.tig");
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
        QCOMPARE(::mkfifo(QFile::encodeName(_dir->filePath("pipe")).constData(), 0600), 0);
        QVERIFY(QDir(_dir->path()).mkpath("folder"));
        pick(name);
        const FileEditor& entry = _detail->editorModel().getFileWithIndex(0);
        QCOMPARE(entry.code, QString("Error: The provided entity is not a file."));
        QVERIFY(entry.readOnly);
    }

    void grammarFollowsTheProjectKind()
    {
        QCOMPARE(_detail->projectType(), ProjectType::tiger);
        QTemporaryDir java;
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
        QCOMPARE(pane->height(), pane->collapsedHeight());
        const int paneTop = pane->y();
        const auto bottomInDetail = [this](QWidget* widget, int y) {
            return widget->mapTo(_detail.get(), QPoint(0, y)).y();
        };
        QTRY_VERIFY(view->horizontalScrollBar()->isVisible());
        QCOMPARE_LE(bottomInDetail(view->horizontalScrollBar(), view->horizontalScrollBar()->height()), paneTop);
        QCOMPARE_LE(bottomInDetail(view->viewport(), view->viewport()->height()), paneTop);
        const long caret = view->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
        const long caretLine = view->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, caret);
        QCOMPARE(caretLine, 300L);
        const int caretBottom = int(view->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, caret)
                                    + view->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, caretLine));
        QCOMPARE_LE(bottomInDetail(view->viewport(), caretBottom), paneTop);
    }

    void paneSitsAtTheBottomAndTheAccentFollowsTheTheme()
    {
        QCOMPARE(_detail->editorModel().style().accentColor, _themes.currentTheme().primary);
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
        QTest::newRow("relative to the project") << "[ERROR] main.tig:2: syntax error" << QStringList{"/root/main.tig:2"};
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
        const error_places::ByFile byFile = error_places::fromOutput(OutputLines(output), "/root");
        for (auto file = byFile.cbegin(); file != byFile.cend(); ++file)
            for (const int line : file.value())
                found << QString("%1:%2").arg(file.key()).arg(line + 1);
        found.sort();
        QCOMPARE(found, places);
    }

    void errorLinesAreMarkedInTheGutter()
    {
        writeBytes(_dir->filePath("a.tig"), "let\n  var x := 1\nin x end\n");
        pick("a.tig");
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
        // A file opened after the run is marked too.
        pick("b.tig");
        QCOMPARE(marked("b.tig"), QList<int>{0});

        file_utils::writeOutput("[INFO] all good\n", _dir->path());
        QTRY_COMPARE(marked("a.tig"), QList<int>{});
        QCOMPARE(marked("b.tig"), QList<int>{});
    }
};

QTEST_MAIN(FileDetailTest)
#include "tst_file_detail.moc"

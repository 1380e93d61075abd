#include "file_bytes.h"
#include "app/theme_switcher.h"
#include "components/editor/code_editor.h"
#include "components/editor/code_view.h"
#include "components/editor/editor_model.h"
#include "components/file_detail/file_detail.h"
#include "components/output_box/output_box.h"
#include "model/project_service.h"

#include <QDir>
#include <QFile>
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

    void codeAreaLeavesRoomForTheOutputPane()
    {
        QCOMPARE(_detail->editorModel().style().editorHeight, 700 - FileDetail::reservedHeight);
        QCOMPARE(_detail->editorModel().style().accentColor, _themes.currentTheme().primary);
        QCOMPARE(_detail->outputBox()->geometry().bottom(), 699);
        _themes.switchTheme(AppTheme::java);
        QCOMPARE(_detail->editorModel().style().accentColor, javaTheme().primary);
    }
};

QTEST_MAIN(FileDetailTest)
#include "tst_file_detail.moc"

/*
 * Tests EditorModel against real files in a temporary folder: opening puts the newest file first,
 * paths are matched after normalising, closing picks a new active tab, and saving writes to disk.
 * Each test opens entries through entryFor, which reads the file's current bytes. It then checks
 * the model only through indices, names and code. Saves go through updateCodeOfIndex. The model
 * stores the new code only after the write succeeds, and an entry opened read-only throws instead
 * of writing.
 */
#include "file_bytes.h"
#include "editing/editor_model.h"
#include "editing/source_file.h"
#include "error.h"
#include "test_settings.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Pairs the path with the content source_file::read takes from disk, so each opened entry starts
// from the file's current bytes.
std::unique_ptr<FileEditor> entryFor(const QString& path)
{
    return FileEditor::opened(path, source_file::read(path));
}

} // namespace

class EditorFilesTest : public QObject {
    Q_OBJECT

public:
    // QTest calls initMain before it creates the application object, so test_settings::isolate
    // runs ahead of every slot.
    static void initMain() { test_settings::isolate(); }

private slots:
    void openedFilesComeFirstAndAreFoundByPath()
    {
        QTemporaryDir dir;
        writeBytes(dir.filePath("a.tig"), "a");
        writeBytes(dir.filePath("b.tig"), "b");
        EditorModel model;
        QSignalSpy changed(&model, &EditorModel::changed);
        model.openFile(entryFor(dir.filePath("a.tig")));
        model.openFile(entryFor(dir.filePath("b.tig")));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(model.numberOfFiles(), 2);
        QCOMPARE(model.getFileWithIndex(0).name, QString("b.tig"));
        QCOMPARE(model.currentIndex(), 0);
        // The "/./" segment is only matched if indexOfPath compares cleaned paths. a.tig is at
        // index 1 because b.tig, opened later, went in front of it.
        QCOMPARE(model.indexOfPath(dir.path() + "/./a.tig"), 1);
        QCOMPARE(model.indexOfPath(dir.filePath("c.tig")), -1);
    }

    void closingKeepsTheActiveTab()
    {
        QTemporaryDir dir;
        EditorModel model;
        for (const char* name : {"a", "b", "c", "d"}) {
            writeBytes(dir.filePath(name), name);
            model.openFile(entryFor(dir.filePath(name)));
        }
        // Tabs: d c b a
        model.changeIndexTo(2);
        // With tabs d c b a and index 2 on b, closing d at index 0 shifts b to index 1. The check
        // shows the current index moves with b.
        model.closeFile(model.getFileWithIndex(0));
        QCOMPARE(model.getFileWithIndex(model.currentIndex()).name, QString("b"));
        // Closing the active b leaves c a, and a, the tab that was to its right, becomes active.
        model.closeFile(model.getFileWithIndex(model.currentIndex()));
        QCOMPARE(model.getFileWithIndex(model.currentIndex()).name, QString("a"));
        // a was the last tab, so closing it makes its left neighbour c active.
        model.closeFile(model.getFileWithIndex(model.currentIndex()));
        QCOMPARE(model.getFileWithIndex(model.currentIndex()).name, QString("c"));
        model.closeFile(model.getFileWithIndex(0));
        QCOMPARE(model.numberOfFiles(), 0);
    }

    void saveUpdatesTheCodeOnlyWhenWritten()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.tig");
        writeBytes(path, "old\n");
        EditorModel model;
        model.openFile(entryFor(path));
        model.updateCodeOfIndex(0, "new");
        QCOMPARE(model.getCodeWithIndex(0), QString("new"));
        // The code "new" is saved as "new\n": the write ends the file with a newline.
        QCOMPARE(bytesOf(path), QByteArray("new\n"));

        QVERIFY(QDir(dir.path()).removeRecursively());
        // With the folder gone the write fails, and the unchanged code checked next shows the
        // model keeps the old text when a save throws.
        QVERIFY_THROWS_EXCEPTION(QuillonError, model.updateCodeOfIndex(0, "newer"));
        QCOMPARE(model.getCodeWithIndex(0), QString("new"));
    }

    void readOnlyEntriesAreNeverWritten()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("binary.dat");
        // 0x80 and 0x81 are continuation bytes and cannot begin a UTF-8 character, so the entry
        // opens read-only.
        writeBytes(path, QByteArray("\x80\x81", 2));
        EditorModel model;
        model.openFile(entryFor(path));
        QVERIFY(model.getFileWithIndex(0).readOnly);
        // Writing back the unchanged code still throws, and the file's two bytes stay as they
        // were.
        QVERIFY_THROWS_EXCEPTION(QuillonError, model.updateCodeOfIndex(0, model.getCodeWithIndex(0)));
        QCOMPARE(bytesOf(path), QByteArray("\x80\x81", 2));
    }
};

QTEST_GUILESS_MAIN(EditorFilesTest)
#include "tst_editor_files.moc"

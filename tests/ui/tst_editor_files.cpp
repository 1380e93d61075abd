/*
 * Tests the file layer below the editor without any widgets. source_file::read turns bytes into
 * normalised text plus a LineFormat, and source_file::write turns text and that format back into
 * bytes. EditorModel keeps the open entries, their order, the current index and saving. A file
 * that cannot be read becomes a read-only entry whose text gives the reason. A failed write throws
 * QuillonError.
 */
#include "file_bytes.h"
#include "components/editor/editor_model.h"
#include "components/editor/source_file.h"
#include "error.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Builds an entry from a read as the editor would, taking the name from the file name and copying
// the text, path, line format and read-only flag.
std::unique_ptr<FileEditor> entryFor(const QString& path)
{
    SourceFile file = source_file::read(path);
    return std::make_unique<FileEditor>(FileEditor{.name = QFileInfo(path).fileName(), .code = file.text, .path = path,
                                                   .lineFormat = file.format, .readOnly = file.readOnly});
}

} // namespace

class EditorFilesTest : public QObject {
    Q_OBJECT

private slots:
    void readNormalisesAndSaveRestoresTheBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("line feeds, final one") << QByteArray("a\nb\n") << "a\nb";
        QTest::newRow("line feeds, no final one") << QByteArray("a\nb") << "a\nb";
        QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << "a\nb";
        QTest::newRow("crlf, no final one") << QByteArray("a\r\n\r\nb") << "a\n\nb";
        // A lone CR counts as a line end. The format remembers it, so the write restores CR.
        QTest::newRow("lone cr") << QByteArray("a\rb\r") << "a\nb";
        QTest::newRow("empty") << QByteArray() << "";
        // A file holding only a line feed reads as empty text, yet writing it back gives the line
        // feed again.
        QTest::newRow("only a line feed") << QByteArray("\n") << "";
        // The byte order mark is left out of the text but restored on write.
        QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBFx\r\n") << "x";
        QTest::newRow("utf-8") << QByteArray("let s := \"\xC3\xBC\xE2\x9C\x93\"\n") << QString::fromUtf8("let s := \"ü✓\"");
    }

    void readNormalisesAndSaveRestoresTheBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString path = dir.filePath("file.tig");
        writeBytes(path, bytes);
        const SourceFile file = source_file::read(path);
        QCOMPARE(file.text, text);
        QVERIFY(!file.readOnly);

        // Overwriting first ensures the final bytes come from write, not from the old file.
        writeBytes(path, "overwritten");
        source_file::write(path, file.text, file.format);
        QCOMPARE(bytesOf(path), bytes);
        // Only file.tig is left, so the write leaves no temporary or hidden file behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"file.tig"});
    }

    void editedTextKeepsTheFileLineEndings()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Main.java");
        writeBytes(path, "class A {\r\n}\r\n");
        const SourceFile file = source_file::read(path);
        source_file::write(path, "class B {\n  int x;\n}", file.format);
        // The new text uses LF and has no final line end. The remembered format gives CRLF on
        // every line, including a final one.
        QCOMPARE(bytesOf(path), QByteArray("class B {\r\n  int x;\r\n}\r\n"));
    }

    void unreadableFilesBecomeReadOnlyReasons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expectedStart");
        QTest::newRow("folder") << "folder" << "Error: The provided entity is not a file.";
        QTest::newRow("fifo") << "fifo" << "Error: The provided entity is not a file.";
        QTest::newRow("missing") << "missing.txt" << "Error reading file: ";
        QTest::newRow("invalid utf-8") << "binary.dat" << "Error reading file: ";
    }

    void unreadableFilesBecomeReadOnlyReasons()
    {
        QFETCH(QString, name);
        QFETCH(QString, expectedStart);
        QTemporaryDir dir;
        QDir(dir.path()).mkdir("folder");
        // mkfifo makes a named pipe, which must be reported as not a file instead of being read.
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("fifo")).constData(), 0600), 0);
        writeBytes(dir.filePath("binary.dat"), QByteArray("\x00\xff\xfe\x80 not text", 14));
        const SourceFile file = source_file::read(dir.filePath(name));
        QVERIFY2(file.text.startsWith(expectedStart), qPrintable(file.text));
        QVERIFY(file.readOnly);
    }

    void failedWriteSaysWhyAndLeavesTheFile()
    {
        QTemporaryDir dir;
        // The folder gone does not exist, so the write cannot create the file.
        const QString path = dir.filePath("gone/file.txt");
        try {
            source_file::write(path, "text", LineFormat{});
            QFAIL("a save into a missing folder succeeded");
        } catch (const QuillonError& error) {
            QVERIFY2(error.message().contains(path), qPrintable(error.message()));
        }
    }

    void openedFilesComeFirstAndAreFoundByPath()
    {
        QTemporaryDir dir;
        writeBytes(dir.filePath("a.tig"), "a");
        writeBytes(dir.filePath("b.tig"), "b");
        EditorModel model;
        QSignalSpy changed(&model, &EditorModel::changed);
        model.openFile(entryFor(dir.filePath("a.tig")));
        model.openFile(entryFor(dir.filePath("b.tig")));
        // changed is emitted once per opened file.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(model.numberOfFiles(), 2);
        QCOMPARE(model.getFileWithIndex(0).name, QString("b.tig"));
        QCOMPARE(model.currentIndex(), 0);
        // A path with "/./" still finds a.tig at index 1, so paths are compared after
        // normalisation.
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
        model.closeFile(model.getFileWithIndex(0));
        QCOMPARE(model.getFileWithIndex(model.currentIndex()).name, QString("b"));
        model.closeFile(model.getFileWithIndex(model.currentIndex()));
        QCOMPARE(model.getFileWithIndex(model.currentIndex()).name, QString("a"));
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
        // Updating writes to disk at once and restores the final line feed that reading dropped.
        QCOMPARE(bytesOf(path), QByteArray("new\n"));

        QVERIFY(QDir(dir.path()).removeRecursively());
        // With the folder removed the write throws and the stored code stays "new", so the model
        // changes its code only after a successful write.
        QVERIFY_THROWS_EXCEPTION(QuillonError, model.updateCodeOfIndex(0, "newer"));
        QCOMPARE(model.getCodeWithIndex(0), QString("new"));
    }

    void readOnlyEntriesAreNeverWritten()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("binary.dat");
        writeBytes(path, QByteArray("\xff\xfe", 2));
        EditorModel model;
        model.openFile(entryFor(path));
        QVERIFY(model.getFileWithIndex(0).readOnly);
        // A read-only entry refuses even an unchanged text.
        QVERIFY_THROWS_EXCEPTION(QuillonError, model.updateCodeOfIndex(0, model.getCodeWithIndex(0)));
        QCOMPARE(bytesOf(path), QByteArray("\xff\xfe", 2));
    }
};

QTEST_GUILESS_MAIN(EditorFilesTest)
#include "tst_editor_files.moc"

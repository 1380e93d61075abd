/*
 * Checks that source files are read into the editor with line endings normalised to \n and no
 * final newline. Writing the text back with the detected format must rebuild the original bytes,
 * including encoding, byte order mark and line endings. Files that cannot be read come back as
 * read-only text whose start gives the reason, and a failed write throws an error naming the path.
 * The format returned by read() has to be passed to write() for the bytes to round-trip.
 */
#include "file_bytes.h"
#include "editing/source_file.h"
#include "error.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Encodes with a byte order mark, which the UTF-16 and UTF-32 rows need to be recognised at all.
QByteArray encoded(QStringConverter::Encoding encoding, const QString& text)
{
    return QStringEncoder(encoding, QStringConverter::Flag::WriteBom).encode(text);
}

} // namespace

class SourceFileTest : public QObject {
    Q_OBJECT

private slots:
    void readNormalisesAndSaveRestoresTheBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("line feeds, final one") << QByteArray("a\nb\n") << "a\nb";
        // Reads the same as the row above, so the format must record whether a final line feed was
        // present.
        QTest::newRow("line feeds, no final one") << QByteArray("a\nb") << "a\nb";
        QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << "a\nb";
        QTest::newRow("crlf, no final one") << QByteArray("a\r\n\r\nb") << "a\n\nb";
        // A lone carriage return also counts as a line break.
        QTest::newRow("lone cr") << QByteArray("a\rb\r") << "a\nb";
        QTest::newRow("empty") << QByteArray() << "";
        // A single line feed reads as empty text, yet saves back as one line feed.
        QTest::newRow("only a line feed") << QByteArray("\n") << "";
        QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBFx\r\n") << "x";
        QTest::newRow("utf-8") << QByteArray("let s := \"\xC3\xBC\xE2\x9C\x93\"\n") << QString::fromUtf8("let s := \"ü✓\"");
        QTest::newRow("utf-16le") << encoded(QStringConverter::Utf16LE, "hello world\nsecond line\n")
                                  << "hello world\nsecond line";
        QTest::newRow("utf-16be, crlf") << encoded(QStringConverter::Utf16BE, QString::fromUtf8("ü\r\n✓\r\n"))
                                        << QString::fromUtf8("ü\n✓");
        QTest::newRow("utf-16le, beyond the basic plane") << encoded(QStringConverter::Utf16LE, QString::fromUtf8("𝄞 x"))
                                                          << QString::fromUtf8("𝄞 x");
        QTest::newRow("utf-32le") << encoded(QStringConverter::Utf32LE, "a\nb\n") << "a\nb";
        QTest::newRow("utf-32be") << encoded(QStringConverter::Utf32BE, "a") << "a";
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

        // Overwritten first, so the comparison proves write produced the bytes rather than leaving
        // the file alone.
        writeBytes(path, "overwritten");
        source_file::write(path, file.text, file.format);
        QCOMPARE(bytesOf(path), bytes);
        // No temporary or backup file may be left beside the saved one. Hidden also lists dot
        // files.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"file.tig"});
    }

    void editedTextKeepsTheFileEncodingAndLineEndings_data()
    {
        QTest::addColumn<QStringConverter::Encoding>("encoding");
        QTest::newRow("utf-8") << QStringConverter::Utf8;
        QTest::newRow("utf-16be") << QStringConverter::Utf16BE;
        QTest::newRow("utf-32le") << QStringConverter::Utf32LE;
    }

    void editedTextKeepsTheFileEncodingAndLineEndings()
    {
        QFETCH(QStringConverter::Encoding, encoding);
        QTemporaryDir dir;
        const QString path = dir.filePath("Main.java");
        writeBytes(path, encoded(encoding, "class A {\r\n}\r\n"));
        const SourceFile file = source_file::read(path);
        // The new text has no carriage returns and no final newline. Write adds both back and
        // encodes the new character in the file's encoding.
        source_file::write(path, QString::fromUtf8("class Ä {\n  int x;\n}"), file.format);
        QCOMPARE(bytesOf(path), encoded(encoding, QString::fromUtf8("class Ä {\r\n  int x;\r\n}\r\n")));
    }

    void unreadableFilesBecomeReadOnlyReasons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expectedStart");
        const QString notAFile = "Error: The provided entity is not a file.";
        const QString readError = "Error reading file: ";
        QTest::newRow("folder") << "folder" << QByteArray() << notAFile;
        QTest::newRow("fifo") << "fifo" << QByteArray() << notAFile;
        QTest::newRow("missing") << "missing.txt" << QByteArray() << readError;
        // The lengths are given explicitly because these strings contain NUL bytes.
        QTest::newRow("invalid utf-8") << "file" << QByteArray("\x00\xff\xfe\x80 not text", 14) << readError;
        // A NUL byte is refused even though it is valid UTF-8.
        QTest::newRow("nul in utf-8") << "file" << QByteArray("ab\0cd\n", 6) << readError;
        // What `iconv -t utf-16le` makes: no byte order mark, so nothing says how to read it.
        QTest::newRow("utf-16le without byte order mark")
            << "file" << QStringEncoder(QStringConverter::Utf16LE).encode(QString("hello world\nsecond line\n")).operator QByteArray()
            << readError;
        // A surrogate with no partner is refused rather than decoded loosely.
        QTest::newRow("utf-16 with a lone surrogate") << "file" << QByteArray("\xFF\xFE\x00\xD8\x41\x00", 6) << readError;
        // An odd trailing byte that cuts a character is refused as well.
        QTest::newRow("utf-16 cut in a character") << "file" << QByteArray("\xFF\xFE\x41\x00\x42", 5) << readError;
    }

    void unreadableFilesBecomeReadOnlyReasons()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expectedStart);
        QTemporaryDir dir;
        QDir(dir.path()).mkdir("folder");
        // Made in every row so the fifo row can name it. A FIFO with no writer must be refused,
        // not opened and waited on.
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("fifo")).constData(), 0600), 0);
        writeBytes(dir.filePath("file"), bytes);
        const SourceFile file = source_file::read(dir.filePath(name));
        QVERIFY2(file.text.startsWith(expectedStart), qPrintable(file.text));
        QVERIFY(file.readOnly);
    }

    void failedWriteSaysWhy()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("gone/file.txt");
        try {
            // A default LineFormat is enough, because the folder is missing.
            source_file::write(path, "text", LineFormat{});
            QFAIL("a save into a missing folder succeeded");
        } catch (const QuillonError& error) {
            QVERIFY2(error.message().contains(path), qPrintable(error.message()));
        }
    }
};

QTEST_GUILESS_MAIN(SourceFileTest)
#include "tst_source_file.moc"

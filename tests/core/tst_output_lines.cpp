/*
 * Tests how output text is cut into lines and how each line's level comes from a leading tag. It
 * also tests how OutputFileWatch follows the output file and decodes its bytes. The watch is given
 * the project root and the output file path. After each read it emits linesChanged, and lines()
 * then holds the new text. Tests wait for that with QTRY macros or a QSignalSpy, both of which run
 * the event loop. Files are written through file_utils::writeOutput, the same writer a run uses.
 */
#include "output/file_utils.h"
#include "output/output_file_watch.h"
#include "output/output_line_level.h"
#include "output/output_lines.h"
#include "output_lines_text.h"
#include "test_settings.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Registers OutputLineLevel as a metatype so it can be held in a QTest data column.
Q_DECLARE_METATYPE(OutputLineLevel)

// The output file as the output pane reads it: its lines, their levels, and the watch that keeps
// them current.
class OutputLinesTest : public QObject {
    Q_OBJECT

public:
    static void initMain() { test_settings::isolate(); }

private slots:
    void lineLevel_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<OutputLineLevel>("level");
        // The rows show a tag must open the line, in upper case, that "[WARN]" is not taken for a
        // warning, and that a tag alone still counts.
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
        // A carriage return, Unicode line separator or paragraph separator anywhere in the line
        // makes it plain, even after a valid tag.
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

    void linesAreCutAtLineFeedsOnly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        // Each line feed ends a line, so text ending in one yields a last empty line, and empty
        // text yields one empty line.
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
        // The expected longest length is taken from the expected lines, carriage returns counted:
        // 9 for "[ERROR] b" in the first row, 2 for "a\r" in the crlf row.
        qsizetype longest = 0;
        for (const QString& line : lines)
            longest = std::max(longest, line.size());
        QCOMPARE(cut.longestLine(), longest);
    }

    void watchStartsBeforeTheOutputFolderExists()
    {
        QTemporaryDir root;
        // Constructed while neither the output folder nor the file exists, so the watch must
        // notice both appear.
        OutputFileWatch watch(root.path(), file_utils::outputFilePath(root.path()));
        file_utils::writeOutput("[INFO] first run", root.path());
        QTRY_COMPARE(linesOf(watch.lines()), QStringList{"[INFO] first run"});
        file_utils::writeOutput("[INFO] second run", root.path());
        // The second write replaces the file's text, and the lines must follow the replacement
        // rather than append to the first run's text.
        QTRY_COMPARE(linesOf(watch.lines()), QStringList{"[INFO] second run"});
    }

    void otherFilesInTheOutputFolderCauseNoRead()
    {
        QTemporaryDir root;
        file_utils::writeOutput("kept", root.path());
        OutputFileWatch watch(root.path(), file_utils::outputFilePath(root.path()));
        // Waits for the watch's first read so that only later reads are recorded below.
        QTRY_COMPARE(linesOf(watch.lines()), QStringList{"kept"});
        QStringList readTexts;
        // From here on, the text of every read is recorded.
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

    void fileBytesAreDecodedAsUtf8_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        // An undecodable file comes out as one empty line, so the pane shows nothing rather than
        // partial text.
        QTest::newRow("undecodable shows empty") << QByteArray("\xff\xfe broken") << QStringList{""};
        // Read while a run appends: the character cut short waits for the next read.
        QTest::newRow("last character half written") << QByteArray("[INFO] caf\xc3\xa9\n[INFO] na\xc3")
                                                     << QStringList{"[INFO] caf\u00e9", "[INFO] na"};
        QTest::newRow("four-byte character whole") << QByteArray("ok \xf0\x9f\x98\x80")
                                                   << QStringList{"ok \U0001F600"};
    }

    void fileBytesAreDecodedAsUtf8()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QTemporaryDir root;
        // Creates the output folder and file first so that the raw bytes can be written straight
        // over them.
        file_utils::writeOutput("", root.path());
        QFile file(file_utils::outputFilePath(root.path()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        // The watch is made after the bytes are on disk, so the test waits for the linesChanged of
        // its first read.
        OutputFileWatch watch(root.path(), file_utils::outputFilePath(root.path()));
        QSignalSpy changed(&watch, &OutputFileWatch::linesChanged);
        QVERIFY(changed.wait());
        QCOMPARE(linesOf(watch.lines()), lines);
    }
};

QTEST_GUILESS_MAIN(OutputLinesTest)
#include "tst_output_lines.moc"

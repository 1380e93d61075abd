/*
 * Tests how a project's output file is written. It checks where the output folder and file lie
 * under the project root, and that each write replaces the whole text. It also checks how links,
 * hard links and FIFOs already standing at those paths are handled, and what message each failure
 * carries. The helpers read the result straight from disk through outputFilePath and stat, not
 * through the writer. The test that lowers the file size limit and ignores SIGXFSZ puts both back
 * before comparing, so a failed comparison leaves no limit behind.
 */
#include "error.h"
#include "output/file_utils.h"
#include "system_error.h"
#include "test_settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Returns the output file's bytes, or the text "<missing>" when it cannot be opened, so a missing
// file never compares equal to empty content.
QByteArray outputBytes(const QString& root)
{
    QFile file(file_utils::outputFilePath(root));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Gives the path's inode number, or 0 when stat fails; stat follows links, so a link reports its
// target's inode.
ino_t inodeOf(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

} // namespace

class OutputFileTest : public QObject {
    Q_OBJECT

public:
    // Qt Test calls initMain before it builds the application object, so test_settings::isolate
    // runs ahead of every test function.
    static void initMain() { test_settings::isolate(); }

private slots:
    void pathsAreJoinedWithSlash()
    {
        // Both paths are plain string joins on the given root, which need not exist.
        QCOMPARE(file_utils::outputFolderPath("/work/p"), QString("/work/p/.quillon"));
        QCOMPARE(file_utils::outputFilePath("/work/p"), QString("/work/p/.quillon/output"));
    }

    void firstWriteCreatesFolderFileAndMissingRoot()
    {
        QTemporaryDir dir;
        // Two folder levels below the temporary folder don't exist yet, so the write must create
        // the root as well as the output folder.
        const QString root = dir.path() + "/not/yet";
        file_utils::writeOutput("[INFO] done\n", root);
        QCOMPARE(outputBytes(root), QByteArray("[INFO] done\n"));
    }

    void eachWriteReplacesTheWholeContentInPlace()
    {
        QTemporaryDir dir;
        file_utils::writeOutput("a much longer first text", dir.path());
        // Taken after the first write so that the later writes can be checked against this same
        // file on disk.
        const ino_t inode = inodeOf(file_utils::outputFilePath(dir.path()));
        file_utils::writeOutput(QString::fromUtf8("ünïcødé ✓"), dir.path());
        QCOMPARE(QString::fromUtf8(outputBytes(dir.path())), QString::fromUtf8("ünïcødé ✓"));
        // Writing empty text must truncate the longer earlier content to zero bytes rather than
        // leave its tail.
        file_utils::writeOutput("", dir.path());
        QCOMPARE(outputBytes(dir.path()), QByteArray());
        // The pane watches this very file: it must be rewritten, not replaced.
        QCOMPARE(inodeOf(file_utils::outputFilePath(dir.path())), inode);
    }

    // A project is often someone else's: whatever stands at .quillon or .quillon/output, the
    // output lands in a plain file of the project's own and nothing outside changes.
    void outputNeverLeavesTheProject_data()
    {
        // Each layout names what already stands at the output folder or file before the write; the
        // test function builds it.
        QTest::addColumn<QString>("layout");
        QTest::newRow("output links to a file of the user's") << "output-link";
        QTest::newRow("output links to a file not made yet") << "output-dangling";
        QTest::newRow(".quillon links to a folder of the user's") << "folder-link";
        QTest::newRow("output is a hard link to a file of the user's") << "output-hard-link";
        QTest::newRow("output is a FIFO") << "output-fifo";
    }

    void outputNeverLeavesTheProject()
    {
        QFETCH(QString, layout);
        QTemporaryDir project;
        QTemporaryDir home;
        // Stands for a user's file outside the project; it must come through every layout
        // unchanged.
        const QString precious = home.filePath("bashrc");
        QFile preciousFile(precious);
        QVERIFY(preciousFile.open(QIODevice::WriteOnly));
        preciousFile.write("export PATH\n");
        preciousFile.close();
        const QString output = file_utils::outputFilePath(project.path());
        const QByteArray outputName = QFile::encodeName(output);
        // In the folder-link layout the link itself takes the folder's place, so the real folder
        // is made only for the other layouts.
        if (layout != "folder-link")
            QVERIFY(QDir(project.path()).mkdir(".quillon"));

        if (layout == "output-link")
            QVERIFY(QFile::link(precious, output));
        else if (layout == "output-dangling")
            QVERIFY(QFile::link(home.filePath("created-by-quillon"), output));
        else if (layout == "folder-link")
            QVERIFY(QFile::link(home.path(), file_utils::outputFolderPath(project.path())));
        else if (layout == "output-hard-link")
            QCOMPARE(::link(QFile::encodeName(precious).constData(), outputName.constData()), 0);
        else
            QCOMPARE(::mkfifo(outputName.constData(), 0600), 0);

        // Under POSIX an open for writing on a FIFO with no reader blocks, so returning here
        // already shows the FIFO was not written through.
        file_utils::writeOutput("[INFO] run output\n", project.path());

        QCOMPARE(outputBytes(project.path()), QByteArray("[INFO] run output\n"));
        struct stat info {};
        // lstat, unlike stat, reports the entry itself, so a link left at the output path fails
        // the regular-file check.
        QCOMPARE(::lstat(outputName.constData(), &info), 0);
        QVERIFY(S_ISREG(info.st_mode));
        // A link count of 1 shows the hard link to the user's file was replaced by a new file
        // rather than written through.
        QCOMPARE(info.st_nlink, nlink_t(1));
        QCOMPARE(::lstat(QFile::encodeName(file_utils::outputFolderPath(project.path())).constData(), &info), 0);
        QVERIFY(S_ISDIR(info.st_mode));
        QVERIFY(preciousFile.open(QIODevice::ReadOnly));
        QCOMPARE(preciousFile.readAll(), QByteArray("export PATH\n"));
        // Only the original file may remain; in the dangling layout this shows the link's target
        // was never created.
        QCOMPARE(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"bashrc"});
    }

    void failuresSayWhy_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("expected"); // ROOT stands for the project root
        QTest::newRow("a file in the way of the folder")
            << "folder-is-file" << "Cannot create the output folder ROOT/.quillon: a file is in the way.";
        QTest::newRow("a folder in the way of the file")
            << "file-is-folder" << "Cannot open the output file ROOT/.quillon/output: a folder is in the way.";
        QTest::newRow("the root is a file")
            << "root-is-file" << "Cannot open the project folder ROOT: " + system_error::reason(ENOTDIR);
        QTest::newRow("the write fails")
            << "size-limit" << "Cannot write the output file ROOT/.quillon/output: " + system_error::reason(EFBIG);
    }

    void failuresSayWhy()
    {
        QFETCH(QString, layout);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QString root = dir.path();
        if (layout == "folder-is-file") {
            QVERIFY(QFile(dir.filePath(".quillon")).open(QIODevice::WriteOnly));
        } else if (layout == "file-is-folder") {
            QVERIFY(QDir(root).mkpath(".quillon/output"));
        } else if (layout == "root-is-file") {
            // The root becomes a regular file, so opening it as a folder fails with ENOTDIR.
            root = dir.filePath("blocked");
            QVERIFY(QFile(root).open(QIODevice::WriteOnly));
        }

        // A file size limit makes the write itself fail, as a full disk would.
        const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
        // The current limit is saved for every layout so that the single restore below runs
        // whatever happened.
        struct rlimit previousLimit {};
        ::getrlimit(RLIMIT_FSIZE, &previousLimit);
        if (layout == "size-limit") {
            struct rlimit small = previousLimit;
            // The 20-byte text below exceeds a 4-byte limit; with SIGXFSZ ignored, the write
            // returns EFBIG instead of the signal ending the test process.
            small.rlim_cur = 4;
            QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        }
        // Stays empty when no QuillonError is thrown, so that case fails the comparison.
        QString message;
        try {
            file_utils::writeOutput("more than four bytes", root);
        } catch (const QuillonError& error) {
            message = error.message();
        }
        ::setrlimit(RLIMIT_FSIZE, &previousLimit);
        ::signal(SIGXFSZ, previousHandler);
        // replace changes expected in place, putting the real root into the message template.
        QCOMPARE(message, expected.replace("ROOT", root));
    }
};

// Runs the tests with a QCoreApplication and no GUI; the moc include follows because the Q_OBJECT
// class is declared in this source file.
QTEST_GUILESS_MAIN(OutputFileTest)
#include "tst_output_file.moc"

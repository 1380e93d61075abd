#include "error.h"
#include "output/file_utils.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

QByteArray outputBytes(const QString& root)
{
    QFile file(file_utils::outputFilePath(root));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

ino_t inodeOf(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

} // namespace

class OutputFileTest : public QObject {
    Q_OBJECT

private slots:
    void pathsAreJoinedWithSlash()
    {
        QCOMPARE(file_utils::outputFolderPath("/work/p"), QString("/work/p/.quillon"));
        QCOMPARE(file_utils::outputFilePath("/work/p"), QString("/work/p/.quillon/output"));
    }

    void firstWriteCreatesFolderFileAndMissingRoot()
    {
        QTemporaryDir dir;
        const QString root = dir.path() + "/not/yet";
        file_utils::writeOutput("[INFO] done\n", root);
        QCOMPARE(outputBytes(root), QByteArray("[INFO] done\n"));
    }

    void eachWriteReplacesTheWholeContentInPlace()
    {
        QTemporaryDir dir;
        file_utils::writeOutput("a much longer first text", dir.path());
        const ino_t inode = inodeOf(file_utils::outputFilePath(dir.path()));
        file_utils::writeOutput(QString::fromUtf8("ünïcødé ✓"), dir.path());
        QCOMPARE(QString::fromUtf8(outputBytes(dir.path())), QString::fromUtf8("ünïcødé ✓"));
        file_utils::writeOutput("", dir.path());
        QCOMPARE(outputBytes(dir.path()), QByteArray());
        // The pane watches this very file: it must be rewritten, not replaced.
        QCOMPARE(inodeOf(file_utils::outputFilePath(dir.path())), inode);
    }

    void writeFailureIsReported()
    {
        QTemporaryDir full;
        QVERIFY(QDir(full.path()).mkdir(".quillon"));
        QVERIFY(QFile::link("/dev/full", file_utils::outputFilePath(full.path())));
        QVERIFY_THROWS_EXCEPTION(QuillonError, file_utils::writeOutput("bytes that cannot land", full.path()));

        QTemporaryDir dir;
        // A folder where the output file should be cannot be opened for writing.
        QVERIFY(QDir(dir.path()).mkpath(".quillon/output"));
        QVERIFY_THROWS_EXCEPTION(QuillonError, file_utils::writeOutput("x", dir.path()));
        QFile blocker(dir.path() + "/blocked");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QVERIFY_THROWS_EXCEPTION(QuillonError, file_utils::writeOutput("x", dir.path() + "/blocked"));
    }
};

QTEST_GUILESS_MAIN(OutputFileTest)
#include "tst_output_file.moc"

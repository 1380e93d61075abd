/*
 * Tests file_writer::write, which saves text over a path. A plain file is replaced whole, so a
 * reader that opened it earlier keeps the old version. A file with hard links is rewritten in
 * place, keeping its inode. Owner, group and permission bits are kept. A failed write leaves the
 * old text. entriesOf lists every file, hidden ones included, so a temporary file left behind by a
 * save makes a test fail.
 */
#include "file_bytes.h"
#include "file_write_blocker.h"
#include "editing/file_writer.h"
#include "error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The return value of stat is ignored, so a path that cannot be read yields the zeroed struct.
struct stat statusOf(const QString& path)
{
    struct stat status {};
    ::stat(QFile::encodeName(path).constData(), &status);
    return status;
}

QStringList entriesOf(const QTemporaryDir& dir)
{
    // Hidden and System are included so dot-named temporary files and dangling links are listed
    // too.
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

class FileWriterTest : public QObject {
    Q_OBJECT

private slots:
    void aPlainFileIsReplacedWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.txt");
        writeBytes(path, "old text\n");
        // ReadOwner|WriteOwner is 0600, ReadGroup adds 040 and ExeOther adds 001, giving the 0641
        // checked after the save.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ExeOther));
        // A reader that opened the file before the save keeps seeing one whole version.
        QFile reader(path);
        QVERIFY(reader.open(QIODevice::ReadOnly));

        file_writer::write(path, "new\n");
        QCOMPARE(bytesOf(path), QByteArray("new\n"));
        // The earlier reader still gets the old text, which shows a new file took over the path
        // instead of the old one being overwritten.
        QCOMPARE(reader.readAll(), QByteArray("old text\n"));
        // The mask 07777 keeps the permission, setuid, setgid and sticky bits and drops the
        // file-type bits.
        QCOMPARE(statusOf(path).st_mode & 07777, mode_t(0641));
        QCOMPARE(entriesOf(dir), QStringList{"a.txt"});
    }

    void hardLinksStayOneFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.txt");
        const QString twin = dir.filePath("twin.txt");
        // The old text is longer than the new, so an in-place write must also truncate.
        writeBytes(path, "a longer old text\n");
        QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(twin).constData()), 0);
        const ino_t inode = statusOf(path).st_ino;

        file_writer::write(path, "new\n");
        QCOMPARE(bytesOf(twin), QByteArray("new\n"));
        // Same inode and two links: the shared file was rewritten rather than replaced.
        QCOMPARE(statusOf(path).st_ino, inode);
        QCOMPARE(statusOf(path).st_nlink, nlink_t(2));
        QCOMPARE(entriesOf(dir), (QStringList{"a.txt", "twin.txt"}));
    }

    void anotherUsersFileKeepsItsOwnerGroupAndMode()
    {
        const passwd* nobody = ::getpwnam("nobody");
        // Both lookups return null when the account or group does not exist.
        const group* nogroup = ::getgrnam("nogroup");
        if (!nobody || !nogroup)
            QSKIP("the system has no nobody:nogroup");
        QTemporaryDir dir;
        const QString path = dir.filePath("theirs.txt");
        writeBytes(path, "theirs\n");
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        // Giving a file to another user needs privilege, so an unprivileged run skips.
        if (::chown(QFile::encodeName(path).constData(), nobody->pw_uid, nogroup->gr_gid) != 0)
            QSKIP("only root can give a file to another user");

        file_writer::write(path, "edited\n");
        const struct stat after = statusOf(path);
        QCOMPARE(after.st_uid, nobody->pw_uid);
        QCOMPARE(after.st_gid, nogroup->gr_gid);
        // 0600 plus ReadGroup is 0640; the mode must survive the save unchanged.
        QCOMPARE(after.st_mode & 07777, mode_t(0640));
        QCOMPARE(bytesOf(path), QByteArray("edited\n"));
        QCOMPARE(entriesOf(dir), QStringList{"theirs.txt"});
    }

    // On a full disk the save fails with the reason, and the file keeps its old text whole.
    void aFullDiskKeepsTheOldText()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.txt");
        writeBytes(path, "old text\n");
        QString failure;
        {
            // The blocker lives only inside this block, so the checks after it run without it.
            const FileWriteBlocker fullDisk;
            try {
                file_writer::write(path, "new text\n");
            } catch (const QuillonError& error) {
                failure = error.message();
            }
        }
        // The message has the form "Cannot save <path>: <system reason>".
        QCOMPARE(failure, "Cannot save " + path + ": File too large");
        QCOMPARE(bytesOf(path), QByteArray("old text\n"));
        // No partial temporary file may remain beside a.txt after the failure.
        QCOMPARE(entriesOf(dir), QStringList{"a.txt"});
    }

    void aMissingFileIsCreated()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("new.txt");
        // Writing to a path that does not exist yet creates the file.
        file_writer::write(path, "made\n");
        QCOMPARE(bytesOf(path), QByteArray("made\n"));
    }
};

QTEST_GUILESS_MAIN(FileWriterTest)
#include "tst_file_writer.moc"

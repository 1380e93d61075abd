#include "file_writer.h"

#include "error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace file_writer {

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

[[noreturn]] void fail(const QString& path, const QString& reason)
{
    throw QuillonError(QStringLiteral("Cannot save %1: %2").arg(path, reason));
}

bool writeAll(int descriptor, const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(descriptor, bytes.constData() + written, size_t(bytes.size() - written));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        written += count;
    }
    return true;
}

// False, with nothing written, when the new file can't be given the old one's owner and group.
bool replaceAtomically(const QString& path, const QByteArray& bytes, const struct stat* old)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(path, file.errorString());
    if (old) {
        struct stat fresh {};
        if (::fstat(file.handle(), &fresh) != 0)
            fail(path, systemReason(errno));
        if ((fresh.st_uid != old->st_uid || fresh.st_gid != old->st_gid)
            && ::fchown(file.handle(), old->st_uid, old->st_gid) != 0) {
            file.cancelWriting();
            return false;
        }
        // The mode is copied by hand: the copy the save file makes is taken from what this process
        // may do with the file (root may execute anything with one execute bit), and a change of
        // owner may clear the set-user and set-group bits.
        if (::fchmod(file.handle(), old->st_mode & 07777) != 0)
            fail(path, systemReason(errno));
    }
    // The bytes wait in the save file's buffer, and commit() renames the file even when writing
    // them out fails (a full disk): the flush must succeed first, or the text would be lost.
    if (file.write(bytes) != bytes.size() || !file.flush() || !file.commit())
        fail(path, file.errorString());
    return true;
}

// Next to the file where the folder allows it, so the copy is found where the file is; else in the
// temporary folder.
QString backUp(const QString& path)
{
    QFile original(path);
    if (!original.open(QIODevice::ReadOnly))
        fail(path, QStringLiteral("cannot read it for a backup copy: ") + original.errorString());
    const QByteArray previous = original.readAll();
    if (original.error() != QFileDevice::NoError)
        fail(path, QStringLiteral("cannot read it for a backup copy: ") + original.errorString());

    const QFileInfo info(path);
    QString reason;
    for (const QString& pattern : {info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX~"),
                                   QDir::tempPath() + QStringLiteral("/quillon-") + info.fileName() + QStringLiteral(".XXXXXX~")}) {
        QTemporaryFile copy(pattern);
        copy.setAutoRemove(false);
        if (!copy.open()) {
            reason = copy.errorString();
            continue;
        }
        if (copy.write(previous) == previous.size() && copy.flush() && ::fsync(copy.handle()) == 0)
            return copy.fileName();
        reason = copy.errorString();
        copy.remove();
    }
    fail(path, QStringLiteral("cannot make a backup copy: ") + reason);
}

void writeInPlace(const QString& path, const QByteArray& bytes)
{
    const QString backup = backUp(path);
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    if (descriptor < 0) {
        const int error = errno;
        QFile::remove(backup);
        fail(path, systemReason(error));
    }
    bool written = writeAll(descriptor, bytes) && ::ftruncate(descriptor, bytes.size()) == 0 && ::fsync(descriptor) == 0;
    int error = errno;
    if (::close(descriptor) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written)
        fail(path, systemReason(error) + QStringLiteral("; its previous content is kept in ") + backup);
    QFile::remove(backup);
}

} // namespace

void write(const QString& path, const QByteArray& bytes)
{
    struct stat old {};
    if (::stat(QFile::encodeName(path).constData(), &old) != 0) {
        const int error = errno;
        if (error != ENOENT)
            fail(path, systemReason(error));
        replaceAtomically(path, bytes, nullptr);
        return;
    }
    if (old.st_nlink > 1 || !replaceAtomically(path, bytes, &old))
        writeInPlace(path, bytes);
}

} // namespace file_writer

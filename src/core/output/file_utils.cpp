#include "output/file_utils.h"

#include "error.h"
#include "file_descriptor.h"
#include "system_error.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace file_utils {

namespace {

constexpr const char* folderName = ".quillon";
constexpr const char* fileName = "output";
// Enough to outlast a link swapped back in once or twice; a name that keeps changing is an attack.
constexpr int maxAttempts = 4;

[[noreturn]] void fail(const char* what, const QString& path, int error)
{
    throw QuillonError(QStringLiteral("%1 %2: %3").arg(QLatin1String(what), path, system_error::reason(error)));
}

// errno of the first mkdir that failed, 0 once every missing folder of path exists.
int makeFolders(const QByteArray& path)
{
    if (::mkdir(path.constData(), 0777) == 0 || errno == EEXIST)
        return 0;
    if (errno != ENOENT)
        return errno;
    const qsizetype slash = path.lastIndexOf('/');
    if (slash <= 0)
        return ENOENT;
    if (const int error = makeFolders(path.left(slash)); error != 0)
        return error;
    return ::mkdir(path.constData(), 0777) == 0 || errno == EEXIST ? 0 : errno;
}

// The root is the user's own choice, so a link there is followed; it is made when missing.
FileDescriptor openRoot(const QString& rootPath)
{
    const QByteArray path = QFile::encodeName(rootPath);
    int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        if (const int error = makeFolders(path); error != 0)
            fail("Cannot create the project folder", rootPath, error);
        fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    if (fd < 0)
        fail("Cannot open the project folder", rootPath, errno);
    return FileDescriptor(fd);
}

// A cloned repository can hold .quillon as a link to any folder of the user's: it is removed and
// a real folder made in its place, so the output never lands outside the project.
FileDescriptor openOutputFolder(int rootFd, const QString& folderPath)
{
    for (int attempt = 0; attempt < maxAttempts; ++attempt) {
        const int fd = ::openat(rootFd, folderName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0)
            return FileDescriptor(fd);
        const int openError = errno;
        struct stat info {};
        if (::fstatat(rootFd, folderName, &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT)
                fail("Cannot open the output folder", folderPath, errno);
            if (::mkdirat(rootFd, folderName, 0777) != 0 && errno != EEXIST)
                fail("Cannot create the output folder", folderPath, errno);
        } else if (S_ISLNK(info.st_mode)) {
            if (::unlinkat(rootFd, folderName, 0) != 0 && errno != ENOENT)
                fail("Cannot remove the link that stands in place of the output folder", folderPath, errno);
        } else if (!S_ISDIR(info.st_mode)) {
            throw QuillonError(QStringLiteral("Cannot create the output folder %1: a file is in the way.").arg(folderPath));
        } else {
            fail("Cannot open the output folder", folderPath, openError);
        }
    }
    throw QuillonError(QStringLiteral("Cannot open the output folder %1: it keeps changing.").arg(folderPath));
}

// Written in place only when it is a plain file with no other name: a link, a hard link to a
// file elsewhere, a FIFO or a device would carry the output out of the project or hang the run.
bool isOwnPlainFile(const struct stat& info)
{
    return S_ISREG(info.st_mode) && info.st_nlink == 1;
}

FileDescriptor openOutputFile(int folderFd, const QString& filePath)
{
    for (int attempt = 0; attempt < maxAttempts; ++attempt) {
        struct stat info {};
        if (::fstatat(folderFd, fileName, &info, AT_SYMLINK_NOFOLLOW) == 0 && !isOwnPlainFile(info)) {
            if (S_ISDIR(info.st_mode))
                throw QuillonError(QStringLiteral("Cannot open the output file %1: a folder is in the way.").arg(filePath));
            if (::unlinkat(folderFd, fileName, 0) != 0 && errno != ENOENT)
                fail("Cannot remove what stands in place of the output file", filePath, errno);
        }
        // O_NONBLOCK: a FIFO swapped in after the check must fail the open, not wait for a reader.
        const int fd = ::openat(folderFd, fileName, O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == ELOOP || errno == ENXIO)
                continue;
            fail("Cannot open the output file", filePath, errno);
        }
        FileDescriptor file(fd);
        if (::fstat(fd, &info) != 0)
            fail("Cannot open the output file", filePath, errno);
        if (isOwnPlainFile(info))
            return file;
    }
    throw QuillonError(QStringLiteral("Cannot open the output file %1: it keeps changing.").arg(filePath));
}

} // namespace

QString outputFolderPath(const QString& rootPath)
{
    return rootPath + QStringLiteral("/.quillon");
}

QString outputFilePath(const QString& rootPath)
{
    return rootPath + QStringLiteral("/.quillon/output");
}

namespace {

enum class WriteMode { replace, append };

void write(const QString& text, const QString& rootPath, WriteMode mode)
{
    const QString filePath = outputFilePath(rootPath);
    const FileDescriptor root = openRoot(rootPath);
    const FileDescriptor folder = openOutputFolder(root.get(), outputFolderPath(rootPath));
    FileDescriptor file = openOutputFile(folder.get(), filePath);
    int error = 0;
    if (mode == WriteMode::replace)
        error = ::ftruncate(file.get(), 0) == 0 ? 0 : errno;
    else
        error = ::lseek(file.get(), 0, SEEK_END) >= 0 ? 0 : errno;
    if (error == 0)
        error = file.writeAll(text.toUtf8());
    if (const int closeError = file.close(); error == 0)
        error = closeError;
    if (error != 0)
        fail("Cannot write the output file", filePath, error);
}

} // namespace

void writeOutput(const QString& text, const QString& rootPath)
{
    write(text, rootPath, WriteMode::replace);
}

void appendOutput(const QString& text, const QString& rootPath)
{
    write(text, rootPath, WriteMode::append);
}

} // namespace file_utils

/*
 * Creates and removes build files by path with POSIX calls, so a symbolic link at a.ll or exec is
 * itself removed and never written through. Each failure is returned as text of the form "<what>
 * <path>: <reason>", such as "Cannot remove /p/exec: <reason>"; empty text means success.
 */
#include "features/tiger/build_files.h"

#include "file_descriptor.h"
#include "system_error.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace build_files {

namespace {

QString failure(const char* what, const QString& path, int error)
{
    return QStringLiteral("%1 %2: %3").arg(QLatin1String(what), path, system_error::reason(error));
}

} // namespace

QString remove(const QString& path)
{
    // unlink removes a link, not its target. ENOENT counts as success, so removing twice is
    // harmless, while a folder makes unlink fail and the failure is reported.
    if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT)
        return failure("Cannot remove", path, errno);
    return {};
}

QString writeNew(const QString& path, const QByteArray& bytes)
{
    if (QString removed = remove(path); !removed.isEmpty())
        return removed;
    // O_EXCL with O_CREAT never follows a link, even one that appears after the removal.
    FileDescriptor file(::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!file.isOpen())
        return failure("Cannot write", path, errno);
    int error = file.writeAll(bytes);
    // The first error wins: a write error is kept, and a close error is reported only when every
    // byte was written.
    if (const int closeError = file.close(); error == 0)
        error = closeError;
    return error == 0 ? QString() : failure("Cannot write", path, error);
}

} // namespace build_files

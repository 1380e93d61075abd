/*
 * Reads a source file for the compile service into a Text. The file is opened without blocking,
 * checked with fstat to be a regular file within sizeLimit, read in full and decoded as UTF-8.
 * Every refusal comes back as a failure message naming the path rather than as an exception.
 */
#include "features/tiger/remote_source.h"

#include "file_descriptor.h"
#include "system_error.h"

#include <QFile>
#include <QStringDecoder>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace remote_source {

namespace {

// Failed results carry an empty text, so a caller tells success by an empty failure.
Text failed(QString failure)
{
    return {QString(), std::move(failure)};
}

Text tooLarge(const QString& path)
{
    return failed(QStringLiteral("The source file %1 is larger than 1 MB, the most the compile service takes.").arg(path));
}

} // namespace

Text read(const QString& path)
{
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for ever.
    const FileDescriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!file.isOpen())
        return failed(QStringLiteral("Cannot read the source file %1: %2").arg(path, system_error::reason(errno)));
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        return failed(QStringLiteral("Cannot read the source file %1: %2").arg(path, system_error::reason(errno)));
    if (!S_ISREG(info.st_mode))
        return failed(QStringLiteral("Cannot send %1: only regular files are sent to the compile service.").arg(path));
    if (info.st_size > sizeLimit)
        return tooLarge(path);

    // One byte past the limit tells a file that grew since the check.
    QByteArray bytes(sizeLimit + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    // Loops because read may return fewer bytes than asked; 0 means end of file, and EINTR just
    // retries.
    while (filled < bytes.size()) {
        const ssize_t count = ::read(file.get(), bytes.data() + filled, static_cast<size_t>(bytes.size() - filled));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return failed(QStringLiteral("Cannot read the source file %1: %2").arg(path, system_error::reason(errno)));
        if (count == 0)
            break;
        filled += count;
    }
    // A file that grew after fstat fills the spare byte: reading 1,048,577 bytes exceeds the
    // sizeLimit of 1,048,576.
    if (filled > sizeLimit)
        return tooLarge(path);
    bytes.truncate(filled);

    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return failed(QStringLiteral("The source file %1 is not valid UTF-8 text.").arg(path));
    return {std::move(text), QString()};
}

} // namespace remote_source

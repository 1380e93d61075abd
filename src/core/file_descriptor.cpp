/*
 * Implements FileDescriptor's closing and whole-buffer writing with raw POSIX calls, retrying
 * writes the system interrupts.
 */
#include "file_descriptor.h"

#include <cerrno>

#include <unistd.h>

FileDescriptor::~FileDescriptor()
{
    if (_fd >= 0)
        ::close(_fd);
}

int FileDescriptor::writeAll(const QByteArray& bytes) const
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(_fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return errno;
        written += count;
    }
    return 0;
}

int FileDescriptor::close()
{
    // Exchanging first marks the descriptor closed even when close fails, so the destructor never
    // closes it a second time.
    return ::close(std::exchange(_fd, -1)) == 0 ? 0 : errno;
}

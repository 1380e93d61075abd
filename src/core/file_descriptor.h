#pragma once

#include <QByteArray>

#include <utility>

// An open file descriptor, closed when it goes out of scope. Used where a path must not be
// followed through links (the *at calls), which QFile cannot express.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor();
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept : _fd(std::exchange(other._fd, -1)) {}

    int get() const { return _fd; }
    bool isOpen() const { return _fd >= 0; }

    // 0, or the errno of the first failed write.
    int writeAll(const QByteArray& bytes) const;
    // Closes now, so that a late write error (a full disk on a network file system) is seen:
    // 0, or the errno of the close.
    int close();

private:
    int _fd;
};

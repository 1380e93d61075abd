#pragma once

#include <csignal>
#include <sys/resource.h>

// While it lives, no regular file of this process can grow: every write fails with "File too
// large", as on a full disk. Permission bits would not do, since the tests may run as root.
class FileWriteBlocker {
public:
    FileWriteBlocker()
    {
        getrlimit(RLIMIT_FSIZE, &_saved);
        _savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = _saved;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    FileWriteBlocker(const FileWriteBlocker&) = delete;
    FileWriteBlocker& operator=(const FileWriteBlocker&) = delete;

    ~FileWriteBlocker()
    {
        setrlimit(RLIMIT_FSIZE, &_saved);
        std::signal(SIGXFSZ, _savedHandler);
    }

private:
    rlimit _saved{};
    void (*_savedHandler)(int) = nullptr;
};

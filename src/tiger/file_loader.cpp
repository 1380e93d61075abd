#include "file_loader.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tiger {

namespace {

// Closes the descriptor on every way out of load.
class OpenFile {
public:
    explicit OpenFile(const std::string& path) : _descriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~OpenFile()
    {
        if (_descriptor >= 0)
            ::close(_descriptor);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int get() const { return _descriptor; }

private:
    int _descriptor;
};

} // namespace

std::optional<std::string> DiskFileLoader::load(const std::string& path, std::string& reason)
{
    const OpenFile file(path);
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0) {
        reason = std::strerror(errno);
        return std::nullopt;
    }
    if (S_ISDIR(status.st_mode)) {
        reason = std::strerror(EISDIR);
        return std::nullopt;
    }
    // Read straight into the text at the size the file has now; it may still change while being
    // read, and pipes report no size at all, so reading goes on until the end of the data.
    std::string text;
    text.resize(status.st_size > 0 ? static_cast<std::size_t>(status.st_size) + 1 : 64 * 1024);
    std::size_t length = 0;
    for (;;) {
        if (length == text.size())
            text.resize(text.size() * 2);
        const ssize_t got = ::read(file.get(), text.data() + length, text.size() - length);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            reason = std::strerror(errno);
            return std::nullopt;
        }
        length += static_cast<std::size_t>(got);
    }
    text.resize(length);
    return text;
}

} // namespace tiger

#include "file_loader.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace tiger {

std::optional<std::string> DiskFileLoader::load(const std::string& path, std::string& reason)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        reason = std::strerror(errno);
        return std::nullopt;
    }
    if (S_ISDIR(status.st_mode)) {
        reason = std::strerror(EISDIR);
        return std::nullopt;
    }
    std::ifstream input(path, std::ios::binary);
    if (!input) {
        reason = std::strerror(errno);
        return std::nullopt;
    }
    std::ostringstream text;
    text << input.rdbuf();
    if (input.bad()) {
        reason = std::strerror(errno);
        return std::nullopt;
    }
    return std::move(text).str();
}

} // namespace tiger

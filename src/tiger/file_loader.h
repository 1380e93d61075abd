#pragma once

#include <optional>
#include <string>

namespace tiger {

// Where the front end gets file texts from: the disk for the compiler, the open buffers first for
// the editor.
class FileLoader {
public:
    virtual ~FileLoader() = default;

    // The text, or nothing with the system's reason in reason.
    virtual std::optional<std::string> load(const std::string& path, std::string& reason) = 0;
};

class DiskFileLoader : public FileLoader {
public:
    std::optional<std::string> load(const std::string& path, std::string& reason) override;
};

} // namespace tiger

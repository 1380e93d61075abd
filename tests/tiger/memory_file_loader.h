#pragma once

#include "file_loader.h"

#include <initializer_list>
#include <map>
#include <string>

// Files held in memory, so a test states a whole program with its imports in one place.
class MemoryFileLoader : public tiger::FileLoader {
public:
    MemoryFileLoader(std::initializer_list<std::pair<const std::string, std::string>> files) : _files(files) {}

    void add(const std::string& path, const std::string& text) { _files[path] = text; }

    std::optional<std::string> load(const std::string& path, std::string& reason) override
    {
        const auto found = _files.find(path);
        if (found == _files.end()) {
            reason = "No such file or directory";
            return std::nullopt;
        }
        return found->second;
    }

private:
    std::map<std::string, std::string> _files;
};

#pragma once

#include "file_loader.h"

#include <optional>
#include <string>
#include <utility>

// Serves one text under every path: a generated program checked without touching the disk.
class OneFileLoader : public tiger::FileLoader {
public:
    explicit OneFileLoader(std::string text) : _text(std::move(text)) {}
    std::optional<std::string> load(const std::string&, std::string&) override { return _text; }

private:
    std::string _text;
};

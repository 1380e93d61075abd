#pragma once

#include <QString>

#include <string>
#include <string_view>
#include <unordered_set>

// A mode's keyword list, looked up with words cut straight out of the UTF-8 text.
class KeywordSet {
public:
    KeywordSet() = default;
    explicit KeywordSet(const QString& spaceSeparatedWords);

    bool isEmpty() const { return _words.empty(); }
    bool contains(std::string_view word) const;

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view word) const { return std::hash<std::string_view>{}(word); }
    };
    std::unordered_set<std::string, Hash, std::equal_to<>> _words;
    size_t _shortest = 0;
    size_t _longest = 0;
};

#pragma once

#include <QString>

#include <string>
#include <string_view>
#include <vector>

// A mode's keyword list, looked up with words cut straight out of the UTF-8 text. Every word of a
// mode's own text is looked up, so it is a small open-addressing table with a cheap hash.
class KeywordSet {
public:
    KeywordSet() = default;
    explicit KeywordSet(const QString& spaceSeparatedWords);

    bool isEmpty() const { return _count == 0; }
    bool contains(std::string_view word) const;

private:
    static size_t hash(std::string_view word);

    std::vector<std::string> _slots;  // empty strings are free slots
    size_t _mask = 0;
    size_t _count = 0;
    size_t _shortest = 0;
    size_t _longest = 0;
};

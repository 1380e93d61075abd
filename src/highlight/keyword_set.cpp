#include "keyword_set.h"

#include <QStringList>

#include <algorithm>
#include <bit>

KeywordSet::KeywordSet(const QString& spaceSeparatedWords)
{
    QStringList words = spaceSeparatedWords.split(u' ', Qt::SkipEmptyParts);
    words.removeDuplicates();
    if (words.isEmpty())
        return;
    // At most a quarter full, so a lookup rarely probes more than one slot.
    _slots.resize(std::bit_ceil(static_cast<size_t>(words.size()) * 4));
    _mask = _slots.size() - 1;
    _shortest = std::string::npos;
    for (const QString& word : words) {
        std::string utf8 = word.toStdString();
        _shortest = std::min(_shortest, utf8.size());
        _longest = std::max(_longest, utf8.size());
        size_t slot = hash(utf8) & _mask;
        while (!_slots[slot].empty())
            slot = (slot + 1) & _mask;
        _slots[slot] = std::move(utf8);
        ++_count;
    }
}

bool KeywordSet::contains(std::string_view word) const
{
    if (word.size() < _shortest || word.size() > _longest)
        return false;
    for (size_t slot = hash(word) & _mask; !_slots[slot].empty(); slot = (slot + 1) & _mask)
        if (_slots[slot] == word)
            return true;
    return false;
}

size_t KeywordSet::hash(std::string_view word)
{
    // FNV-1a: keywords are a few bytes long, where it beats the general string hash.
    size_t value = 14695981039346656037ULL;
    for (const char c : word) {
        value ^= static_cast<unsigned char>(c);
        value *= 1099511628211ULL;
    }
    return value ^ (value >> 29);
}

#include "keyword_set.h"

#include <QStringList>

#include <algorithm>

KeywordSet::KeywordSet(const QString& spaceSeparatedWords)
{
    const QStringList words = spaceSeparatedWords.split(u' ', Qt::SkipEmptyParts);
    for (const QString& word : words) {
        std::string utf8 = word.toStdString();
        _shortest = _words.empty() ? utf8.size() : std::min(_shortest, utf8.size());
        _longest = std::max(_longest, utf8.size());
        _words.insert(std::move(utf8));
    }
}

bool KeywordSet::contains(std::string_view word) const
{
    if (word.size() < _shortest || word.size() > _longest)
        return false;
    return _words.find(word) != _words.end();
}

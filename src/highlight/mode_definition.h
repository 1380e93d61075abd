#pragma once

#include <QString>

#include <memory>
#include <vector>

// One mode of a grammar as its author writes it. Every pattern is used exactly as written.
struct ModeDefinition {
    QString className = {};      // empty: the mode groups text without styling it
    QString begin = {};
    QString beginKeywords = {};  // stands for the begin \b(w1|w2|...)\b and, without own keywords, for them too
    QString end = {};            // empty: the mode ends where none of its contained modes begins
    QString keywords = {};       // words of the mode's own text that get the class "keyword"
    QString illegal = {};
    bool returnBegin = false;
    bool excludeEnd = false;
    std::vector<std::shared_ptr<const ModeDefinition>> contains = {};  // first listed wins at equal positions
};

using ModeDefinitionPtr = std::shared_ptr<const ModeDefinition>;

inline ModeDefinitionPtr makeMode(ModeDefinition definition)
{
    return std::make_shared<const ModeDefinition>(std::move(definition));
}

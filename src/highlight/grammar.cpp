/*
 * Compiles a tree of mode definitions into an indexed table of modes, each with one scanner, and
 * precomputes every class nesting the grammar can produce. The constructor first registers
 * "keyword" as a class. addMode then walks the definitions depth-first and gives each distinct
 * definition one index, so a shared definition compiles once. Finally, collectNestings walks the
 * compiled modes from mode 0 to fill the ClassNestings.
 */
#include "grammar.h"

#include <algorithm>

namespace {

// Nestings deeper than this are only reachable through a grammar whose modes contain themselves;
// the engine then keeps the outer chain instead of growing it without end.
constexpr int maxNestingDepth = 16;

QString beginPattern(const ModeDefinition& definition)
{
    // Begin keywords become a word-bounded alternation: "class interface" gives
    // \b(class|interface)\b.
    if (definition.beginKeywords.isEmpty())
        return definition.begin;
    return QStringLiteral("\\b(") + definition.beginKeywords.split(u' ', Qt::SkipEmptyParts).join(u'|') +
           QStringLiteral(")\\b");
}

QString keywordList(const ModeDefinition& definition)
{
    // A mode with begin keywords but no keyword list still classes those words as keywords.
    return definition.keywords.isEmpty() ? definition.beginKeywords : definition.keywords;
}

} // namespace

Grammar::Grammar(QString name, QStringList aliases, const ModeDefinitionPtr& topLevel)
    : _name(std::move(name)), _aliases(std::move(aliases))
{
    _keywordClass = _nestings.classId(QStringLiteral("keyword"));
    std::vector<const ModeDefinition*> seen;
    addMode(topLevel, seen);
    // Visits are tracked per mode and per nesting, so a mode reached again under the same chain
    // stops the walk.
    std::vector<std::vector<bool>> visited(_modes.size());
    const int topClass = _modes[0].classId;
    collectNestings(0, topClass < 0 ? 0 : _nestings.nest(0, topClass), 0, visited);
}

int Grammar::addMode(const ModeDefinitionPtr& definition, std::vector<const ModeDefinition*>& seen)
{
    // The seen list mirrors _modes by index, so a repeated or self-containing definition returns
    // its existing index instead of recursing again.
    const auto known = std::find(seen.begin(), seen.end(), definition.get());
    if (known != seen.end())
        return static_cast<int>(known - seen.begin());
    const int index = static_cast<int>(_modes.size());
    seen.push_back(definition.get());
    _modes.emplace_back();
    CompiledMode& compiled = _modes.back();
    compiled.classId = definition->className.isEmpty() ? -1 : _nestings.classId(definition->className);
    compiled.returnBegin = definition->returnBegin;
    compiled.excludeEnd = definition->excludeEnd;
    // The top-level mode runs to the end of the text whatever it contains.
    compiled.endsImplicitly = definition->end.isEmpty() && index != 0;
    compiled.keywords = KeywordSet(keywordList(*definition));
    std::vector<int> children;
    for (const ModeDefinitionPtr& child : definition->contains)
        children.push_back(addMode(child, seen));
    // Indexes _modes afresh because the recursive addMode calls can grow the vector and move its
    // elements, leaving the earlier reference stale.
    _modes[index].children = std::move(children);
    compileScanner(index, *definition, seen);
    return index;
}

void Grammar::compileScanner(int modeIndex, const ModeDefinition& definition, const std::vector<const ModeDefinition*>& seen)
{
    CompiledMode& compiled = _modes[modeIndex];
    // A leaf has nothing to scan for, so its scanner stays null.
    if (compiled.isLeaf())
        return;
    std::vector<std::string> alternatives;
    for (int child : compiled.children)
        alternatives.push_back(beginPattern(*seen[child]).toStdString());
    // A mode without an end pattern ends right where none of its contained modes begins, so only a
    // begin exactly at the current position counts: the scanner is anchored and has no end.
    if (!definition.end.isEmpty()) {
        compiled.endAlternative = static_cast<int>(alternatives.size());
        alternatives.push_back(definition.end.toStdString());
    }
    if (!definition.illegal.isEmpty()) {
        compiled.illegalAlternative = static_cast<int>(alternatives.size());
        alternatives.push_back(definition.illegal.toStdString());
    }
    std::string combined;
    for (size_t index = 0; index < alternatives.size(); ++index) {
        if (!combined.empty())
            combined += '|';
        // Each alternative is marked with its index. With two children and an end pattern, for
        // example, the end is alternative 2 and carries (*:2).
        combined += "(?:" + alternatives[index] + ")(*:" + std::to_string(index) + ')';
    }
    compiled.startFilter = StartFilter::build(alternatives);
    const bool anchored = compiled.endsImplicitly || compiled.startFilter.has_value();
    compiled.scanner = PcrePattern(combined, PCRE2_NO_AUTO_CAPTURE | (anchored ? PCRE2_ANCHORED : 0));
}

int CompiledMode::matchedAlternative(pcre2_match_data* matchData)
{
    int index = 0;
    // Reads the mark as decimal digits, so the mark "12" gives 1·10+2 = 12.
    for (PCRE2_SPTR digit = pcre2_get_mark(matchData); *digit; ++digit)
        index = index * 10 + (*digit - '0');
    return index;
}

int Grammar::nestingOf(int modeIndex, int outer) const
{
    const int classId = _modes[modeIndex].classId;
    // A mode without a class leaves the chain as it is.
    return classId < 0 ? outer : _nestings.nested(outer, classId);
}

void Grammar::collectNestings(int modeIndex, int nesting, int depth, std::vector<std::vector<bool>>& visited)
{
    std::vector<bool>& seenAt = visited[modeIndex];
    if (seenAt.size() <= static_cast<size_t>(nesting))
        seenAt.resize(nesting + 1, false);
    if (seenAt[nesting])
        return;
    seenAt[nesting] = true;
    const CompiledMode& compiled = _modes[modeIndex];
    // Any mode with keywords can wrap a word in "keyword" inside its own chain.
    if (!compiled.keywords.isEmpty())
        _nestings.nest(nesting, _keywordClass);
    for (int child : compiled.children) {
        const int childClass = _modes[child].classId;
        // Beyond maxNestingDepth a child reuses its parent's nesting, so the walk ends through the
        // visited check.
        const bool grows = childClass >= 0 && depth < maxNestingDepth;
        collectNestings(child, grows ? _nestings.nest(nesting, childClass) : nesting, depth + (grows ? 1 : 0),
                        visited);
    }
}

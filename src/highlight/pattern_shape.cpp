#include "pattern_shape.h"

#include <array>

namespace pattern_shape {
namespace {

constexpr std::string_view noAtom{};

// Constructs that tie a match to where it starts or to what an earlier part captured, so a match
// moved one character earlier may differ, and quoting, which this reading doesn't follow.
bool hasUnsupportedConstructs(std::string_view pattern)
{
    for (size_t i = 0; i + 1 < pattern.size(); ++i) {
        const char c = pattern[i];
        const char next = pattern[i + 1];
        if (c == '\\') {
            if (std::string_view("GgkKAzZQ").find(next) != std::string_view::npos || (next >= '1' && next <= '9'))
                return true;
            ++i;
        } else if (c == '(' && (next == '*' || (next == '?' && i + 2 < pattern.size() &&
                                                std::string_view("(&PR0123456789+-").find(pattern[i + 2]) !=
                                                    std::string_view::npos))) {
            return true;
        }
    }
    return false;
}

// The end of the bracket class starting at `open`, just past its `]`; 0 when it doesn't close.
size_t classEnd(std::string_view pattern, size_t open)
{
    size_t i = open + 1;
    if (i < pattern.size() && pattern[i] == '^')
        ++i;
    if (i < pattern.size() && pattern[i] == ']')
        ++i;
    while (i < pattern.size()) {
        if (pattern[i] == '\\') {
            i += 2;
        } else if (pattern[i] == '[' && i + 1 < pattern.size() && pattern[i + 1] == ':') {
            const size_t close = pattern.find(":]", i + 2);
            if (close == std::string_view::npos)
                return 0;
            i = close + 2;
        } else if (pattern[i] == ']') {
            return i + 1;
        } else {
            ++i;
        }
    }
    return 0;
}

// Walks the pattern at one nesting depth; returns the index of the `)` closing the group that
// starts just before `from` (or the pattern's size at depth 0), and whether a `|` sits at that depth.
struct GroupScan {
    size_t close = 0;
    bool hasAlternation = false;
    bool ok = false;
};

GroupScan scanGroup(std::string_view pattern, size_t from, bool closes)
{
    int depth = 0;
    GroupScan scan;
    for (size_t i = from; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '\\') {
            ++i;
        } else if (c == '[') {
            const size_t end = classEnd(pattern, i);
            if (end == 0)
                return scan;
            i = end - 1;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            if (depth == 0) {
                scan.close = i;
                scan.ok = closes;
                return scan;
            }
            --depth;
        } else if (c == '|' && depth == 0) {
            scan.hasAlternation = true;
        }
    }
    scan.close = pattern.size();
    scan.ok = !closes && depth == 0;
    return scan;
}

// One character-class atom at `at`: a bracket class, an escape, `.` or a plain ASCII character.
std::string_view atomAt(std::string_view pattern, size_t at)
{
    if (at >= pattern.size())
        return noAtom;
    const char c = pattern[at];
    if (c == '[') {
        const size_t end = classEnd(pattern, at);
        return end == 0 ? noAtom : pattern.substr(at, end - at);
    }
    if (c == '\\') {
        if (at + 1 >= pattern.size())
            return noAtom;
        const char escaped = pattern[at + 1];
        const bool letterClass = std::string_view("wWdDsShHvV").find(escaped) != std::string_view::npos;
        const bool literal = static_cast<unsigned char>(escaped) < 0x80 &&
                             !((escaped >= 'a' && escaped <= 'z') || (escaped >= 'A' && escaped <= 'Z') ||
                               (escaped >= '0' && escaped <= '9'));
        return letterClass || literal ? pattern.substr(at, 2) : noAtom;
    }
    if (static_cast<unsigned char>(c) >= 0x80 || std::string_view("^$|?*+(){}").find(c) != std::string_view::npos)
        return noAtom;
    return pattern.substr(at, 1);
}

bool isQuantifier(char c)
{
    return c == '?' || c == '*' || c == '+' || c == '{';
}

} // namespace

bool startsAtWordBoundary(std::string_view pattern)
{
    if (!pattern.starts_with("\\b") || hasUnsupportedConstructs(pattern))
        return false;
    const GroupScan whole = scanGroup(pattern, 0, false);
    return whole.ok && !whole.hasAlternation;
}

std::optional<LeadingRun> leadingRun(std::string_view pattern)
{
    if (hasUnsupportedConstructs(pattern))
        return std::nullopt;
    const GroupScan whole = scanGroup(pattern, 0, false);
    if (!whole.ok || whole.hasAlternation)
        return std::nullopt;
    size_t at = 0;
    if (pattern.starts_with("(?:") || (pattern.starts_with("(") && !pattern.starts_with("(?"))) {
        at = pattern.starts_with("(?:") ? 3 : 1;
        const GroupScan group = scanGroup(pattern, at, true);
        if (!group.ok || group.hasAlternation)
            return std::nullopt;
        // Repeating the group is fine only when at least the first round is certain to happen.
        const size_t after = group.close + 1;
        if (after < pattern.size() && isQuantifier(pattern[after]) && pattern[after] != '+')
            return std::nullopt;
    }
    const std::string_view first = atomAt(pattern, at);
    if (first.empty())
        return std::nullopt;
    at += first.size();
    if (at < pattern.size() && pattern[at] == '+')
        return LeadingRun{std::string(first), std::string(first)};
    if (at < pattern.size() && isQuantifier(pattern[at]))
        return std::nullopt;
    const std::string_view continuing = atomAt(pattern, at);
    if (continuing.empty() || at + continuing.size() >= pattern.size() || pattern[at + continuing.size()] != '*')
        return std::nullopt;
    return LeadingRun{std::string(first), std::string(continuing)};
}

} // namespace pattern_shape

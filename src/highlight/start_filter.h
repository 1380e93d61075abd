#pragma once

#include <QtGlobal>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Tells where a mode's next lexeme may begin, from the alternatives of its search: the bytes each
// can start with, those that need a word boundary there, and those that would have matched one
// character earlier already. The scanner then runs the search only at these few places instead of
// letting the regular-expression engine try every alternative at every character.
class StartFilter {
public:
    // No filter when an alternative may begin anywhere (a lone `$`, an empty match) or there are
    // more alternatives than it tracks.
    static std::optional<StartFilter> build(const std::vector<std::string>& alternatives);

    // The first position in [from, end) where an alternative may match, for a search that started
    // at searchStart and found nothing before from; end when there is none.
    qsizetype nextCandidate(std::string_view text, qsizetype searchStart, qsizetype from, qsizetype end) const;

private:
    using Alternatives = uint64_t;  // one bit per alternative
    static constexpr size_t maxAlternatives = 64;

    std::array<Alternatives, 256> _startingWith{};  // by the byte at the position
    Alternatives _atWordBoundary = 0;
    std::array<Alternatives, 256> _extendingOver{};   // by the byte before: it would have been taken
    std::array<Alternatives, 256> _continuingWith{};  // by the byte at the position
};

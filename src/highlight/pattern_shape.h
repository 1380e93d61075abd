#pragma once

#include <optional>
#include <string>
#include <string_view>

// What the text of a regular expression guarantees about where it can start matching. Only
// shapes that are certain are recognised; anything unusual gets no answer.
namespace pattern_shape {

// True when every match begins with \b: there must be a word boundary right where it starts.
bool startsAtWordBoundary(std::string_view pattern);

// A pattern whose every match begins with a run of like characters, `A+…` or `A B*…`, possibly
// inside a leading group repeated at most with `+`. If it matches at p, the character before p is
// an A character and the one at p a B character, it also matches one character earlier: a search
// that found nothing there won't find it at p.
struct LeadingRun {
    std::string first;       // A, one character class as written
    std::string continuing;  // B (A again for `A+`)
};
std::optional<LeadingRun> leadingRun(std::string_view pattern);

} // namespace pattern_shape

/*
 * Builds the per-byte bitmasks behind StartFilter and scans text with them. build asks PCRE2 for
 * each alternative's possible first bytes, marks the alternatives that need a word boundary, and,
 * for an alternative that opens with a leading run, records which ASCII bytes can begin that run
 * and which can continue it. nextCandidate then walks the bytes and, at each one, keeps only the
 * alternatives that the boundary test and the run test leave standing.
 */
#include "start_filter.h"

#include "pattern_shape.h"
#include "pcre_pattern.h"
#include "text_bytes.h"

namespace {

// The ASCII characters that one character-class atom matches, asked of PCRE2 itself.
std::array<bool, 128> asciiMembers(const std::string& atom)
{
    // PCRE2_ANCHORED forces the match to start at the subject's first byte, and the non-capturing
    // group keeps the atom together as one unit inside the pattern.
    const PcrePattern pattern("(?:" + atom + ")", PCRE2_ANCHORED, PcrePattern::Translation::interpreted);
    pcre2_match_data* matchData = pcre2_match_data_create(1, nullptr);
    std::array<bool, 128> members{};
    for (int c = 0; c < 128; ++c) {
        const char subject = static_cast<char>(c);
        // A byte counts only when the match ends right after it (ovector end 1), so an atom that
        // can match empty does not mark every byte.
        members[c] = pattern.match({&subject, 1}, 0, matchData, nullptr) > 0 &&
                     pcre2_get_ovector_pointer(matchData)[1] == 1;
    }
    pcre2_match_data_free(matchData);
    return members;
}

} // namespace

std::optional<StartFilter> StartFilter::build(const std::vector<std::string>& alternatives)
{
    // Each alternative needs its own bit in a 64-bit mask, so a 65th alternative cannot be
    // tracked.
    if (alternatives.size() > maxAlternatives)
        return std::nullopt;
    StartFilter filter;
    for (size_t index = 0; index < alternatives.size(); ++index) {
        const std::string& alternative = alternatives[index];
        // For example, index 3 gets the mask 0b1000.
        const Alternatives bit = Alternatives{1} << index;
        const auto firstBytes =
            PcrePattern(alternative, 0, PcrePattern::Translation::interpreted).firstBytes();
        // No first-byte set means the alternative may begin with any byte, so no filter is built
        // at all.
        if (!firstBytes)
            return std::nullopt;
        for (int byte = 0; byte < 256; ++byte)
            if ((*firstBytes)[byte])
                filter._startingWith[byte] |= bit;
        if (pattern_shape::startsAtWordBoundary(alternative))
            filter._atWordBoundary |= bit;
        // Run masks cover ASCII only. Entries for bytes 128 to 255 stay zero, so the run test
        // never drops a candidate at or after a non-ASCII byte.
        if (const auto run = pattern_shape::leadingRun(alternative)) {
            const std::array<bool, 128> first = asciiMembers(run->first);
            const std::array<bool, 128> continuing = asciiMembers(run->continuing);
            for (int c = 0; c < 128; ++c) {
                if (first[c])
                    filter._extendingOver[c] |= bit;
                if (continuing[c])
                    filter._continuingWith[c] |= bit;
            }
        }
    }
    return filter;
}

qsizetype StartFilter::nextCandidate(std::string_view text, qsizetype searchStart, qsizetype from,
                                     qsizetype end) const
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (qsizetype pos = from; pos < end; ++pos) {
        const unsigned char byte = bytes[pos];
        Alternatives candidates = _startingWith[byte];
        if (candidates == 0)
            continue;
        // At position 0 there is no byte before, and that counts as a non-word byte.
        const bool wordBefore = pos > 0 && text_bytes::wordBytes[bytes[pos - 1]];
        // Bytes of the same kind on both sides mean there is no boundary at pos. For "ab" at pos
        // 1, both bytes are word bytes, so alternatives that start at a boundary are dropped.
        if (wordBefore == text_bytes::wordBytes[byte])
            candidates &= ~_atWordBoundary;
        // The byte before searchStart was not part of this search, so the run test applies only
        // after it.
        if (pos > searchStart)
            candidates &= ~(_extendingOver[bytes[pos - 1]] & _continuingWith[byte]);
        if (candidates != 0)
            return pos;
    }
    return end;
}

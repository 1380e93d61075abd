/*
 * Checks and repairs UTF-8 with one shared decoder. sequenceLength measures the well-formed
 * sequence at a position, or gives 0. isValid requires a sequence at every position it steps to.
 * repaired copies each sequence and writes U+FFFD for every byte where none starts, then moves on
 * by one byte.
 */
#include "utf8_text.h"

namespace utf8_text {

namespace {

// Length of the valid sequence starting at bytes[at], or 0 when none starts there.
std::size_t sequenceLength(std::string_view bytes, std::size_t at)
{
    const auto byteAt = [&](std::size_t index) { return static_cast<unsigned char>(bytes[index]); };
    const unsigned char lead = byteAt(at);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    // low and high bound only the second byte, narrowed for leads E0, ED, F0 and F4; bytes after
    // it are always 80..BF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // Leads C0 and C1 could only give overlong two-byte forms, and F5 and above lie past U+10FFFF,
    // so they fall to the else with continuation bytes 80..BF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // overlong
        if (lead == 0xED)
            high = 0x9F; // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90; // overlong
        if (lead == 0xF4)
            high = 0x8F; // above U+10FFFF
    } else {
        return 0;
    }
    // A sequence cut short by the end of the bytes is invalid.
    if (at + length > bytes.size())
        return 0;
    if (byteAt(at + 1) < low || byteAt(at + 1) > high)
        return 0;
    for (std::size_t index = at + 2; index < at + length; ++index) {
        if (byteAt(index) < 0x80 || byteAt(index) > 0xBF)
            return 0;
    }
    return length;
}

} // namespace

bool isValid(std::string_view bytes)
{
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = sequenceLength(bytes, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

std::string repaired(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = sequenceLength(bytes, at);
        if (length == 0) {
            // One replacement per bad byte: a trailing "\xE2\x82" gives two U+FFFD, since E2 lacks
            // its third byte and 82 cannot start a sequence.
            text += "\xEF\xBF\xBD";
            ++at;
        } else {
            text.append(bytes.substr(at, length));
            at += length;
        }
    }
    return text;
}

} // namespace utf8_text

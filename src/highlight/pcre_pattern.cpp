/*
 * Wraps one compiled PCRE2 pattern. The constructor compiles with UTF, tolerance of invalid UTF-8,
 * multiline anchors and CR/LF/CRLF line breaks, throws when compiling fails, and then tries JIT.
 * match sends each search to the JIT entry or to the interpreter, and firstBytes turns PCRE2's
 * start-of-match information into a set of 256 byte values. The move operations hand the compiled
 * code over, so each compiled code ends up freed by exactly one object.
 */
#include "pcre_pattern.h"

#include <stdexcept>
#include <utility>

namespace {

std::string pcreMessage(int errorCode)
{
    PCRE2_UCHAR buffer[256];
    pcre2_get_error_message(errorCode, buffer, sizeof buffer);
    return reinterpret_cast<const char*>(buffer);
}

bool isAsciiLetter(uint32_t unit)
{
    return (unit >= 'a' && unit <= 'z') || (unit >= 'A' && unit <= 'Z');
}

} // namespace

PcrePattern::PcrePattern(const std::string& pattern, uint32_t options, Translation translation)
{
    pcre2_compile_context* context = pcre2_compile_context_create(nullptr);
    pcre2_set_newline(context, PCRE2_NEWLINE_ANYCRLF);
    // These options are added to whatever the caller passes, so a caller can't turn UTF or
    // multiline mode off.
    options |= PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_MULTILINE;
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    _code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options, &errorCode,
                          &errorOffset, context);
    // The context is freed before the failure check, so the throw below leaks nothing.
    pcre2_compile_context_free(context);
    if (!_code)
        throw std::invalid_argument("pattern " + pattern + " does not compile at offset " +
                                    std::to_string(errorOffset) + ": " + pcreMessage(errorCode));
    // Without JIT the interpreter still gives the same matches, only slower.
    _jit = translation == Translation::jit && pcre2_jit_compile(_code, PCRE2_JIT_COMPLETE) == 0;
}

PcrePattern::~PcrePattern()
{
    pcre2_code_free(_code);
}

PcrePattern::PcrePattern(PcrePattern&& other) noexcept
    : _code(std::exchange(other._code, nullptr)), _jit(std::exchange(other._jit, false))
{
}

PcrePattern& PcrePattern::operator=(PcrePattern&& other) noexcept
{
    // Swapping rather than freeing hands this object's old code to `other`, whose destructor frees
    // it.
    std::swap(_code, other._code);
    std::swap(_jit, other._jit);
    return *this;
}

int PcrePattern::match(std::string_view subject, size_t start, pcre2_match_data* matchData,
                       pcre2_match_context* context) const
{
    const auto* bytes = reinterpret_cast<PCRE2_SPTR>(subject.data());
    // The JIT entry skips the argument checks of pcre2_match, which cost as much as a short search.
    if (_jit)
        return pcre2_jit_match(_code, bytes, subject.size(), start, 0, matchData, context);
    return pcre2_match(_code, bytes, subject.size(), start, 0, matchData, context);
}

std::optional<std::bitset<256>> PcrePattern::firstBytes() const
{
    std::bitset<256> bytes;
    const uint8_t* bitmap = nullptr;
    // The bitmap holds one bit per byte value, lowest bit first: byte 0x41 (65) is bit 1 of
    // bitmap[8]. It stays null when PCRE2 built no bitmap.
    pcre2_pattern_info(_code, PCRE2_INFO_FIRSTBITMAP, &bitmap);
    if (bitmap) {
        for (int byte = 0; byte < 256; ++byte)
            bytes[byte] = (bitmap[byte / 8] >> (byte % 8)) & 1;
        return bytes;
    }
    uint32_t type = 0;
    pcre2_pattern_info(_code, PCRE2_INFO_FIRSTCODETYPE, &type);
    // Type 1 means one fixed first code unit. Any other type (no known start, or start of line)
    // gives no answer.
    if (type != 1)
        return std::nullopt;
    uint32_t unit = 0;
    pcre2_pattern_info(_code, PCRE2_INFO_FIRSTCODEUNIT, &unit);
    // PCRE2 doesn't say whether the unit is caseless, so both cases count; the other case of a
    // character beyond ASCII may begin with any lead byte.
    bytes[unit] = true;
    // For example, 'a' (0x61) also sets 0x41 'A'. A unit of 0xC0 or above is a multi-byte lead
    // byte, so every lead byte from 0xC0 up is allowed.
    if (isAsciiLetter(unit))
        bytes[unit ^ 0x20] = true;
    else if (unit >= 0xC0)
        for (int lead = 0xC0; lead < 256; ++lead)
            bytes[lead] = true;
    return bytes;
}

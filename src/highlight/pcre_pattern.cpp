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

} // namespace

PcrePattern::PcrePattern(const std::string& pattern, bool anchored)
{
    pcre2_compile_context* context = pcre2_compile_context_create(nullptr);
    pcre2_set_newline(context, PCRE2_NEWLINE_ANYCRLF);
    uint32_t options = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_MULTILINE;
    if (anchored)
        options |= PCRE2_ANCHORED;
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    _code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options, &errorCode,
                          &errorOffset, context);
    pcre2_compile_context_free(context);
    if (!_code)
        throw std::invalid_argument("pattern " + pattern + " does not compile at offset " +
                                    std::to_string(errorOffset) + ": " + pcreMessage(errorCode));
    // Without JIT the interpreter still gives the same matches, only slower.
    pcre2_jit_compile(_code, PCRE2_JIT_COMPLETE);
}

PcrePattern::~PcrePattern()
{
    pcre2_code_free(_code);
}

PcrePattern::PcrePattern(PcrePattern&& other) noexcept : _code(std::exchange(other._code, nullptr)) {}

PcrePattern& PcrePattern::operator=(PcrePattern&& other) noexcept
{
    std::swap(_code, other._code);
    return *this;
}

int PcrePattern::captureCount() const
{
    uint32_t count = 0;
    pcre2_pattern_info(_code, PCRE2_INFO_CAPTURECOUNT, &count);
    return static_cast<int>(count);
}

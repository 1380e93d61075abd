#pragma once

#include <bitset>
#include <optional>
#include <string>
#include <string_view>

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

// One compiled regular expression over UTF-8 text. `^` and `$` see CR, LF and CR LF as line
// breaks; \w, \d and \b stay ASCII; invalid UTF-8 in the subject simply never matches.
class PcrePattern {
public:
    enum class Translation { jit, interpreted };

    PcrePattern() = default;
    // `options` adds PCRE2 compile options such as PCRE2_ANCHORED. Throws std::invalid_argument
    // naming the pattern and PCRE2's reason.
    PcrePattern(const std::string& pattern, uint32_t options, Translation translation = Translation::jit);
    ~PcrePattern();
    PcrePattern(PcrePattern&& other) noexcept;
    PcrePattern& operator=(PcrePattern&& other) noexcept;
    PcrePattern(const PcrePattern&) = delete;
    PcrePattern& operator=(const PcrePattern&) = delete;

    bool isNull() const { return _code == nullptr; }
    const pcre2_code* code() const { return _code; }

    // Searches the subject from byte `start` on; returns what pcre2_match returns.
    int match(std::string_view subject, size_t start, pcre2_match_data* matchData, pcre2_match_context* context) const;

    // The bytes a match can begin with (a superset), when PCRE2 could work them out.
    std::optional<std::bitset<256>> firstBytes() const;

private:
    pcre2_code* _code = nullptr;
    bool _jit = false;
};

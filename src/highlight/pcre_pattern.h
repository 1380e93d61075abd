#pragma once

#include <string>

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

// One compiled, JIT-translated regular expression over UTF-8 text. `^` and `$` see CR, LF and CR LF
// as line breaks; \w, \d and \b stay ASCII; invalid UTF-8 in the subject simply never matches.
class PcrePattern {
public:
    PcrePattern() = default;
    // Throws std::invalid_argument naming the pattern and PCRE2's reason.
    PcrePattern(const std::string& pattern, bool anchored);
    ~PcrePattern();
    PcrePattern(PcrePattern&& other) noexcept;
    PcrePattern& operator=(PcrePattern&& other) noexcept;
    PcrePattern(const PcrePattern&) = delete;
    PcrePattern& operator=(const PcrePattern&) = delete;

    bool isNull() const { return _code == nullptr; }
    const pcre2_code* code() const { return _code; }
    int captureCount() const;

private:
    pcre2_code* _code = nullptr;
};

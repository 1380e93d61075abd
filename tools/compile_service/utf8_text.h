#pragma once

#include <string>
#include <string_view>

namespace utf8_text {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValid(std::string_view bytes);

// The bytes with every invalid sequence replaced by U+FFFD, so a program's raw output can go
// into a JSON string whatever it printed.
std::string repaired(std::string_view bytes);

} // namespace utf8_text

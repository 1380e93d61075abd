#pragma once

#include <array>

// How the engine reads single bytes of UTF-8 text, the same way its regular expressions do:
// word characters are ASCII only, and a line ends at a line feed or a carriage return.
namespace text_bytes {

inline constexpr std::array<bool, 256> wordBytes = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    return table;
}();

inline bool isWordByte(char c)
{
    return wordBytes[static_cast<unsigned char>(c)];
}

inline bool isLineBreak(char c)
{
    return c == '\n' || c == '\r';
}

} // namespace text_bytes

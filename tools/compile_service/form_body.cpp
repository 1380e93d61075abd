/*
 * Finds one field of an application/x-www-form-urlencoded body. isFormType checks the
 * Content-Type. find walks the body's &-separated pairs, decoding each key until one equals the
 * wanted name, and then decodes only that pair's value.
 */
#include "form_body.h"

#include <algorithm>
#include <cctype>

namespace form_body {

namespace {

// Returns -1 for anything that is not a hex digit, which decoded treats as a malformed escape.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::string> decoded(std::string_view encoded)
{
    std::string bytes;
    bytes.reserve(encoded.size());
    for (std::size_t at = 0; at < encoded.size(); ++at) {
        const char c = encoded[at];
        if (c == '+') {
            bytes += ' ';
        } else if (c != '%') {
            bytes += c;
        } else {
            // A % needs two more characters after it, so a "%4" at the end, or a "%zz", makes the
            // whole text malformed rather than kept as typed.
            if (at + 2 >= encoded.size())
                return std::nullopt;
            const int high = hexValue(encoded[at + 1]);
            const int low = hexValue(encoded[at + 2]);
            if (high < 0 || low < 0)
                return std::nullopt;
            // For example "a%2Bb" gives "a+b", while "a+b" itself gives "a b".
            bytes += static_cast<char>(high * 16 + low);
            at += 2;
        }
    }
    return bytes;
}

} // namespace

bool isFormType(std::string_view contentType)
{
    static constexpr std::string_view formType = "application/x-www-form-urlencoded";
    // Parameters after ';' are dropped and blanks trimmed, so " Application/X-WWW-Form-Urlencoded
    // ; charset=utf-8" matches. Only the header's side is lowered, as formType is already
    // lowercase, and the lengths must match too.
    const std::string_view mediaType = contentType.substr(0, contentType.find(';'));
    const auto first = mediaType.find_first_not_of(" \t");
    const auto last = mediaType.find_last_not_of(" \t");
    if (first == std::string_view::npos)
        return false;
    const std::string_view trimmed = mediaType.substr(first, last - first + 1);
    return std::equal(trimmed.begin(), trimmed.end(), formType.begin(), formType.end(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

Field find(std::string_view body, std::string_view name)
{
    // Using <= lets an empty body or a trailing '&' still yield one last, empty pair. Every key up
    // to the match is decoded, so a bad escape in an earlier key fails the search even when the
    // wanted field is well formed.
    for (std::size_t start = 0; start <= body.size();) {
        const std::size_t end = std::min(body.find('&', start), body.size());
        const std::string_view pair = body.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        const auto key = decoded(pair.substr(0, equals));
        if (!key)
            return {std::nullopt, "The form body has a malformed %-escape."};
        if (*key == name) {
            // A pair with no '=' counts as the field with an empty value.
            const auto value = decoded(equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1));
            if (!value)
                return {std::nullopt, "The form field \"" + std::string(name) + "\" has a malformed %-escape."};
            return {value, {}};
        }
        start = end + 1;
    }
    return {std::nullopt, "The form has no field \"" + std::string(name) + "\"."};
}

} // namespace form_body

/*
 * Builds the {"output": text} reply by hand: the text is first repaired to valid UTF-8, then
 * quotes, backslashes and control bytes are escaped.
 */
#include "json_reply.h"

#include "utf8_text.h"

namespace json_reply {

std::string withOutput(std::string_view text)
{
    static const char hexDigits[] = "0123456789abcdef";
    const std::string valid = utf8_text::repaired(text);
    std::string json = "{\"output\":\"";
    json.reserve(valid.size() + 16);
    for (const char c : valid) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"': json += "\\\""; break;
        case '\\': json += "\\\\"; break;
        case '\n': json += "\\n"; break;
        case '\r': json += "\\r"; break;
        case '\t': json += "\\t"; break;
        default:
            if (byte < 0x20) {
                json += "\\u00";
                json += hexDigits[byte >> 4];
                json += hexDigits[byte & 0xF];
            } else {
                json += c;
            }
        }
    }
    json += "\"}";
    return json;
}

} // namespace json_reply

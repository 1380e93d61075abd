#pragma once

#include <string>
#include <string_view>

namespace json_reply {

// The reply body the IDE reads: {"output": text}. Invalid UTF-8 in text is repaired first.
std::string withOutput(std::string_view text);

} // namespace json_reply

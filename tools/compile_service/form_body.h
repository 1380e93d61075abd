#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace form_body {

// Whether a Content-Type names application/x-www-form-urlencoded (any parameters, any case).
bool isFormType(std::string_view contentType);

struct Field {
    std::optional<std::string> value; // the decoded bytes, when the body is well formed and has the field
    std::string problem;              // why not, for the client to read
};

// The first field called name in an application/x-www-form-urlencoded body. A malformed
// %-escape is an error rather than something to guess around.
Field find(std::string_view body, std::string_view name);

} // namespace form_body

#pragma once

#include <string>
#include <string_view>

// `text` as plain text inside the markup that a desktop notification's body may be
// read as: "&", "<" and ">" as entities, everything else as it is (quotes need no
// escape outside a tag, and a service that reads no markup would show them).
[[nodiscard]] std::string EscapeMarkup(std::string_view text);

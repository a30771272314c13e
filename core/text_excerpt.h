#pragma once

#include <string>
#include <string_view>

// A text as a message quotes it: in single quotes, at most the first 60
// characters followed by "…", with line breaks, tabs and other control
// characters shown as escapes (\n, \t, \x01). A page or a file may hold a text
// of any length and any bytes; the message stays short and on one line.
[[nodiscard]] std::string QuotedExcerpt(std::string_view text);

// The same without the quotes, for a text that stands in a sentence.
[[nodiscard]] std::string Excerpt(std::string_view text);

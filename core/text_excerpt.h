#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A text as a message quotes it: in single quotes, at most the first 60
// characters followed by "…", with line breaks, tabs and other control
// characters shown as escapes (\n, \t, \x01). A page or a file may hold a text
// of any length and any bytes; the message stays short and on one line. Line and
// paragraph separators (U+2028, U+2029) and the controls that turn the direction
// of the text round (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069)
// count as control characters: raw, they would break the line or make what follows
// read in another order.
[[nodiscard]] std::string QuotedExcerpt(std::string_view text);

// The same without the quotes, for a text that stands in a sentence.
[[nodiscard]] std::string Excerpt(std::string_view text);

// The whole text escaped the same way, on one line of at most `max_bytes` bytes
// (at least 3): a text that does not fit is cut after a whole character and ends
// with "…".
[[nodiscard]] std::string OneLine(std::string_view text, std::size_t max_bytes);

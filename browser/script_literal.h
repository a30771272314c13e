#pragma once

#include <string>
#include <string_view>

// `text` (UTF-8) as a double-quoted script string literal that reads back as exactly
// that text wherever it is pasted: inside a script element, an attribute or a
// template. Quotes, backslashes, control characters, U+2028, U+2029 and the
// characters that mean something to HTML (< > & ') are escaped.
[[nodiscard]] std::string ScriptStringLiteral(std::string_view text);

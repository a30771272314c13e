#pragma once

#include <string>
#include <string_view>

// The one UTF-8 decoder of the program. Every ill-formed sequence becomes one
// U+FFFD per maximal subpart (the rule of the Unicode standard and of the web's
// decoders): a stray byte is one replacement, a sequence cut short is one too,
// and the byte that broke it is read again as the start of the next character.

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Reads the character at `i` and moves `i` past it; an ill-formed sequence gives
// U+FFFD. `i` must be below text.size().
[[nodiscard]] char32_t DecodeUtf8Character(std::string_view text, std::size_t& i);

[[nodiscard]] bool IsValidUtf8(std::string_view text);

void AppendUtf8(std::string& out, char32_t code);

// The first `count` characters (code points) of a UTF-8 text.
[[nodiscard]] std::string_view FirstCharacters(std::string_view utf8, std::size_t count);

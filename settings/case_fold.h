#pragma once

// A character upper-cased by Unicode's rules, without regard to any language:
// "ı" and "i" both become "I", "İ" stays as it is (never the Turkish "i" to
// "İ"). A character without an upper case is itself.
[[nodiscard]] char32_t UpperCase(char32_t code);

#pragma once

#include <string>
#include <string_view>

// The Windows calls take UTF-16; the program's texts, paths among them, are
// UTF-8. Empty for a text that is not valid UTF-8 (or UTF-16) or holds a NUL: a
// path like that names no file, rather than another one.
[[nodiscard]] std::wstring WideText(std::string_view utf8);
[[nodiscard]] std::string Utf8Text(std::wstring_view wide);

// The system's words for an error code (GetLastError).
[[nodiscard]] std::string SystemErrorText(unsigned long code);

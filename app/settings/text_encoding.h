#pragma once

#include <string>
#include <string_view>

// How a settings file's bytes are written.
enum class TextEncoding {
  Utf8,
  Utf8WithBom,
  Utf16LittleEndian,  // with a byte-order mark, as the Windows version writes it
};

struct DecodedText {
  std::string utf8;
  TextEncoding encoding;
};

// Reads a settings file's bytes: UTF-16 LE with a byte-order mark, UTF-8 (with or
// without a mark), or, when the bytes are not valid UTF-8, the Turkish Windows
// code page 1254. Bytes that decode to nothing valid become U+FFFD.
[[nodiscard]] DecodedText DecodeText(std::string_view bytes);

// Writes UTF-8 text back in `encoding`. A file that came in code page 1254 is
// written as UTF-8, which holds every character a field may contain.
[[nodiscard]] std::string EncodeText(std::string_view utf8, TextEncoding encoding);

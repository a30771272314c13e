#pragma once

#include <string>
#include <string_view>

// How a settings file's bytes hold its text.
enum class TextEncoding {
  // Line by line: UTF-8, or the Turkish Windows code page 1254 for a line that is
  // not valid UTF-8 (the Windows version writes its files in that code page).
  Utf8,
  Utf8WithBom,        // the same, after a byte-order mark
  Utf16LittleEndian,  // with a byte-order mark, as the Windows version writes it
};

// A settings file's lines and how to write them back.
struct DecodedText {
  // Without the byte-order mark. A UTF-16 file's text comes as UTF-8; any other
  // file's lines are its bytes as they are, to be read with DecodeLine.
  std::string lines;
  TextEncoding encoding;
};

// Takes a settings file's bytes apart: UTF-16 LE with a byte-order mark (an odd
// last byte, half a character, is dropped), or lines of UTF-8 or code page 1254
// (with or without a UTF-8 mark).
[[nodiscard]] DecodedText DecodeText(std::string bytes);

// The text of one line: its bytes when they are valid UTF-8, else the bytes read
// as code page 1254.
[[nodiscard]] std::string DecodeLine(std::string_view bytes);

// One byte of code page 1254 as a character.
[[nodiscard]] char32_t Cp1254Character(char byte);

// The file's bytes from its lines, in `encoding`. Lines of a file that is not
// UTF-16 are written as they are: a line written new is UTF-8, an untouched line
// keeps its bytes.
[[nodiscard]] std::string EncodeText(std::string lines, TextEncoding encoding);

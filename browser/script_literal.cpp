#include "browser/script_literal.h"

#include <array>

namespace {

void AppendUnicodeEscape(std::string& out, unsigned code) {
  constexpr std::array<char, 16> kHex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                         '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) {
    out += kHex[(code >> shift) & 0xFu];
  }
}

}  // namespace

std::string ScriptStringLiteral(std::string_view text) {
  std::string literal = "\"";
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '"' || byte == '\\') {
      literal += '\\';
      literal += text[i];
    } else if (byte < 0x20u || byte == 0x7Fu || byte == '<' || byte == '>' || byte == '&' || byte == '\'') {
      AppendUnicodeEscape(literal, byte);
    } else if (byte == 0xE2u && i + 2 < text.size() && text[i + 1] == '\x80' &&
               (text[i + 2] == '\xA8' || text[i + 2] == '\xA9')) {
      // U+2028 and U+2029 end a line in older script engines.
      AppendUnicodeEscape(literal, text[i + 2] == '\xA8' ? 0x2028u : 0x2029u);
      // Skips the two continuation bytes the escape already covers; the loop's own ++i passes the
      // 0xE2.
      i += 2;
    } else {
      literal += text[i];
    }
  }
  literal += '"';
  return literal;
}

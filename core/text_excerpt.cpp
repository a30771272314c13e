#include "core/text_excerpt.h"

#include <array>

#include "core/utf8.h"

namespace {

constexpr std::size_t kMaxCharacters = 60;

void AppendEscaped(std::string& out, char32_t code) {
  if (code == '\n') {
    out += "\\n";
  } else if (code == '\r') {
    out += "\\r";
  } else if (code == '\t') {
    out += "\\t";
  } else if (code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0)) {
    constexpr std::array<char, 16> kHex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                           '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    out += "\\x";
    if (code > 0xFF) {
      out += kHex[(code >> 12) & 0xF];
      out += kHex[(code >> 8) & 0xF];
    }
    out += kHex[(code >> 4) & 0xF];
    out += kHex[code & 0xF];
  } else {
    AppendUtf8(out, code);
  }
}

}  // namespace

std::string Excerpt(std::string_view text) {
  std::string excerpt;
  std::size_t characters = 0;
  std::size_t i = 0;
  while (i < text.size() && characters < kMaxCharacters) {
    AppendEscaped(excerpt, DecodeUtf8Character(text, i));
    ++characters;
  }
  if (i < text.size()) {
    excerpt += "…";
  }
  return excerpt;
}

// Built by appending: GCC 12's optimiser misreports "'" + Excerpt(text) as an
// overlapping copy.
std::string QuotedExcerpt(std::string_view text) {
  std::string quoted = "'";
  quoted += Excerpt(text);
  quoted += '\'';
  return quoted;
}

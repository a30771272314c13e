/*
 * Turns text of any length and any bytes into a short printable piece for messages. EscapedWithin
 * decodes one character at a time, appends it raw or as an escape, and stops at a character or a
 * byte budget. Excerpt and OneLine each set one budget and leave the other at its maximum. Bad
 * input bytes come out as U+FFFD, so the result is valid UTF-8 whatever came in.
 */
#include "core/text_excerpt.h"

#include <array>
#include <limits>

#include "core/utf8.h"

namespace {

constexpr std::size_t kMaxCharacters = 60;
constexpr std::string_view kEllipsis = "…";

bool ChangesTheLineOrItsDirection(char32_t code) {
  return code == 0x061C || code == 0x200E || code == 0x200F || (code >= 0x2028 && code <= 0x202E) ||
         (code >= 0x2066 && code <= 0x2069);
}

void AppendEscaped(std::string& out, char32_t code) {
  if (code == '\n') {
    out += "\\n";
  } else if (code == '\r') {
    out += "\\r";
  } else if (code == '\t') {
    out += "\\t";
  } else if (code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0) || ChangesTheLineOrItsDirection(code)) {
    constexpr std::array<char, 16> kHex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                           '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    out += "\\x";
    // Two digits up to U+00FF, four above: U+001B gives \x1b and U+202E gives \x202e. Four are
    // enough, as the highest code escaped is U+2069.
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

// The text escaped, up to `max_characters` characters and `max_bytes` bytes, "…"
// included when it is cut.
std::string EscapedWithin(std::string_view text, std::size_t max_characters, std::size_t max_bytes) {
  std::string excerpt;
  // Where a cut leaves room for the ellipsis.
  std::size_t cut = 0;
  // Counts characters read, not written: \x202e is six bytes of output but one character here.
  std::size_t characters = 0;
  std::size_t i = 0;
  while (i < text.size() && characters < max_characters && excerpt.size() <= max_bytes) {
    AppendEscaped(excerpt, DecodeUtf8Character(text, i));
    ++characters;
    // With max_bytes 5, "abcdef" leaves cut at 2 and ends as "ab…", 5 bytes; "abcde" fits whole
    // and is not cut.
    if (excerpt.size() + kEllipsis.size() <= max_bytes) {
      cut = excerpt.size();
    }
  }
  // Both tests are needed: the character budget can leave text unread, and the last character can
  // pass the byte budget with nothing left to read.
  if (i < text.size() || excerpt.size() > max_bytes) {
    excerpt.resize(cut);
    excerpt += kEllipsis;
  }
  return excerpt;
}

}  // namespace

std::string Excerpt(std::string_view text) {
  return EscapedWithin(text, kMaxCharacters, std::numeric_limits<std::size_t>::max());
}

std::string OneLine(std::string_view text, std::size_t max_bytes) {
  return EscapedWithin(text, std::numeric_limits<std::size_t>::max(), max_bytes);
}

// Built by appending: GCC 12's optimiser misreports "'" + Excerpt(text) as an
// overlapping copy.
std::string QuotedExcerpt(std::string_view text) {
  std::string quoted = "'";
  quoted += Excerpt(text);
  quoted += '\'';
  return quoted;
}

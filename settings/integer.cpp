/*
 * Scans the text once from left to right: spaces, sign, radix prefix, then digits gathered into an
 * unsigned magnitude. The sign is applied last, and a rejection at any step goes through one
 * lambda that throws.
 */
#include "settings/integer.h"

#include <string>

#include "core/errors.h"
#include "core/text_excerpt.h"

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

}  // namespace

std::int32_t ParseInteger(std::string_view text) {
  const auto fail = [text] { throw ConversionError(QuotedExcerpt(text) + " is not a valid integer value"); };
  // Without a NUL, find gives npos and substr takes the whole text. The error still quotes the
  // uncut text.
  const std::string_view s = text.substr(0, text.find('\0'));
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') {
    ++i;
  }
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }

  bool hex = false;
  if (i < s.size() && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
    hex = true;
    i += 1;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  // Catches empty text, and a sign or prefix with no digits after it, such as "-" or "0x".
  if (i == s.size()) {
    fail();
  }

  std::uint32_t magnitude = 0;
  for (; i < s.size(); ++i) {
    const int digit = hex ? HexDigit(s[i]) : (s[i] >= '0' && s[i] <= '9' ? s[i] - '0' : -1);
    if (digit < 0) {
      fail();
    }
    if (hex) {
      // Above this limit the top four bits are in use, and multiplying by 16 would push them out.
      if (magnitude > 0x0FFFFFFFu) {
        fail();
      }
      magnitude = magnitude * 16u + static_cast<std::uint32_t>(digit);
    } else {
      const std::uint64_t next = std::uint64_t{magnitude} * 10u + static_cast<std::uint64_t>(digit);
      // 2147483648 passes here so that "-2147483648" can be read; without the minus, the check
      // after the loop refuses it.
      if (next > 0x80000000u) {
        fail();
      }
      magnitude = static_cast<std::uint32_t>(next);
    }
  }
  if (!hex && !negative && magnitude > 0x7FFFFFFFu) {
    fail();
  }
  // Two's complement wrap-around is what makes hexadecimal patterns negative.
  return static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
}

/*
 * Checks a number's text by hand and rebuilds it in the form the C locale uses, then leaves the
 * arithmetic to ConvertCNumber. ParseDecimal moves one index from left to right through the text,
 * and each part it accepts is appended to the rebuilt string. TryParseDecimal runs the same steps
 * and turns the ConversionError into an empty result; other exceptions pass through it.
 */
#include "bidding/decimal.h"

#include <string>

#include "bidding/decimal_conversion.h"
#include "core/errors.h"
#include "core/text_excerpt.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

long double ParseDecimal(std::string_view text) {
  const auto fail = [text] { throw ConversionError(QuotedExcerpt(text) + " is not a valid floating point value"); };
  // Only the part before a NUL is read, but an error still quotes the whole of `text`.
  const std::string_view s = text.substr(0, text.find('\0'));
  std::size_t i = 0;
  const auto skip_spaces = [&] {
    while (i < s.size() && s[i] == ' ') {
      ++i;
    }
  };

  skip_spaces();
  std::string normalised;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    normalised += s[i++];
  }
  const std::size_t integer_start = i;
  while (i < s.size() && IsDigit(s[i])) {
    ++i;
  }
  // The extra zero gives the conversion a digit before the point even when the text has none: ",5"
  // becomes "0.5" and "12,50" becomes "012.50".
  normalised.append("0").append(s.substr(integer_start, i - integer_start));
  bool has_mantissa = i > integer_start;
  if (i < s.size() && s[i] == kDecimalSeparator) {
    has_mantissa = true;
    const std::size_t fraction_start = ++i;
    while (i < s.size() && IsDigit(s[i])) {
      ++i;
    }
    normalised.append(".").append(s.substr(fraction_start, i - fraction_start));
  }
  if (!has_mantissa) {
    fail();
  }

  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    ++i;
    char exponent_sign = '+';
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
      exponent_sign = s[i++];
    }
    // A digit that would take the exponent past 500 stays unread, so the text fails.
    int exponent = 0;
    while (i < s.size() && IsDigit(s[i]) && exponent < 500) {
      exponent = exponent * 10 + (s[i++] - '0');
    }
    normalised.append("e").append(1, exponent_sign).append(std::to_string(exponent));
  }
  skip_spaces();
  // Anything not consumed makes the text invalid. Thousands separators are not read, so "1.250,00"
  // stops at the dot and fails.
  if (i != s.size()) {
    fail();
  }

  bool overflow = false;
  const long double value = ConvertCNumber(normalised, overflow);
  if (overflow) {
    fail();
  }
  return value;
}

std::optional<long double> TryParseDecimal(std::string_view text) {
  try {
    return ParseDecimal(text);
  } catch (const ConversionError&) {
    return std::nullopt;
  }
}

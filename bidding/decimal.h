#pragma once

#include <optional>
#include <string_view>

// The decimal separator of every number this program reads.
inline constexpr char kDecimalSeparator = ',';

// Reads a whole text as a decimal number in 80-bit extended precision: optional
// leading spaces, an optional sign, digits with an optional "," and fraction, an
// optional exponent ("E" or "e", optional sign, digits), optional trailing spaces.
// Only U+0020 counts as a space. An embedded NUL ends the text. A result too small
// to represent becomes 0. Throws ConversionError naming the text on anything else,
// including a result that overflows.
[[nodiscard]] long double ParseDecimal(std::string_view text);

// The same, with nothing for a text that is no decimal number.
[[nodiscard]] std::optional<long double> TryParseDecimal(std::string_view text);

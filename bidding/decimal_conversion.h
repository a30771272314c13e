#pragma once

#include <string>

// Converts a number written as the C locale writes it ("-0125.50e+3") to 80-bit
// extended precision, rounding correctly, whatever the desktop's own number format;
// `overflow` says whether it was too large to represent.
[[nodiscard]] long double ConvertCNumber(const std::string& text, bool& overflow);

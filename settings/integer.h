#pragma once

#include <cstdint>
#include <string_view>

// Reads a whole text as a 32-bit integer: optional leading spaces, an optional sign,
// then decimal digits, or hexadecimal digits after "$", "x", "X", "0x" or "0X".
// Nothing may follow the digits. Hexadecimal takes up to 32 bits as a bit pattern,
// so $80000000 and above are negative. An embedded NUL ends the text.
// Throws ConversionError naming the text when it does not fit that syntax.
[[nodiscard]] std::int32_t ParseInteger(std::string_view text);

/*
 * Feeds arbitrary bytes to ParseDecimal and traps on a result that is not finite; ConversionError
 * is the one exception it accepts.
 */
#include <cmath>
#include <cstdint>
#include <string_view>

#include "bidding/decimal.h"
#include "core/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const long double value = ParseDecimal(text);
    if (!std::isfinite(value)) {
      __builtin_trap();
    }
  } catch (const ConversionError&) {
  }
  return 0;
}

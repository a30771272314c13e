#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "settings/integer.h"

namespace {

// A plain decimal number: spaces, an optional sign, digits and nothing else.
bool IsPlainDecimal(std::string_view text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) {
    return false;
  }
  if (text[i] == '+' || text[i] == '-') {
    ++i;
  }
  return i < text.size() && text.find_first_not_of("0123456789", i) == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<std::int32_t> value;
  try {
    value = ParseInteger(text);
  } catch (const ConversionError&) {
  }
  // Plain decimal texts must agree with the C library, range check included.
  if (IsPlainDecimal(text)) {
    const std::string copy(text);
    const long long expected = std::strtoll(copy.c_str(), nullptr, 10);
    const bool in_range = expected >= INT32_MIN && expected <= INT32_MAX;
    if (in_range != value.has_value() || (value && *value != expected)) {
      __builtin_trap();
    }
  }
  return 0;
}

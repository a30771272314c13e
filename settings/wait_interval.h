#pragma once

#include <cstdint>
#include <string_view>

// The wait timer's interval for a wait in seconds: formed in 32 bits, so a very
// large wait wraps round to a short interval and a negative one gives a long one.
[[nodiscard]] constexpr std::uint32_t IntervalFromSeconds(std::int32_t seconds) {
  return static_cast<std::uint32_t>(seconds) * 1000u;
}

// The text without the characters U+0000 to U+0020 at either end.
[[nodiscard]] constexpr std::string_view TrimLowCharacters(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= 0x20) {
    text.remove_prefix(1);
  }
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= 0x20) {
    text.remove_suffix(1);
  }
  return text;
}

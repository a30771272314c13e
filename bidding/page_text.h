#pragma once

#include <optional>
#include <string>
#include <string_view>

// The label before the highest bid ends in "...Yüksek Teklif Sahibi:"; the marker
// starts after the "ü" so that it is plain ASCII.
inline constexpr std::string_view kPriceMarker = "ksek Teklif Sahibi:";
inline constexpr std::string_view kCurrencyMarker = " TL";

// Keeps ASCII as it is and in order; every other character (and every byte that is
// not valid UTF-8) becomes U+FFFD. The price markers and numbers are ASCII, so they
// come through; letters such as "ü" do not.
[[nodiscard]] std::string NarrowPageText(std::string_view utf8);

// The text between the first price marker and the first currency marker after it,
// or nothing when either marker is missing. The result may be empty.
[[nodiscard]] std::optional<std::string> FindPriceText(std::string_view page_text);

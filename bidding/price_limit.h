#pragma once

#include <string_view>

// A limit field holding exactly this text means "no limit": the page is not read.
inline constexpr std::string_view kNoLimit = "0";

enum class PriceVerdict {
  Bid,          // the highest bid is at or below the limit
  NoPrice,      // the page shows no price between the markers
  LimitPassed,  // the highest bid is above the limit
};

// Judges the page text (already narrowed) against the limit text: a bid only when
// every price the page shows (see FindPriceTexts) is within the limit. The limit is
// converted first, then the prices in order, so a bad limit is reported first.
// Throws ConversionError when a text is not a decimal number.
[[nodiscard]] PriceVerdict JudgePrice(std::string_view limit_text, std::string_view page_text);

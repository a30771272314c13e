#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Every run of spaces, tabs and line breaks as one space, as a page shows its
// source text.
[[nodiscard]] std::string CollapseWhitespace(std::string_view text);

// The price texts of a page's text. Both markers are matched exactly as the
// marketplace writes them, letter case included; the texts are as the page has
// them.
struct PriceTexts {
  // For each price marker in order that has a currency marker after it, the text
  // between the two. A text may be empty.
  std::vector<std::string_view> prices;
  // After the last price marker, when no currency marker follows it: a price
  // that cannot be read.
  std::optional<std::string_view> unclosed;
};
[[nodiscard]] PriceTexts FindPriceTexts(std::string_view page_text);

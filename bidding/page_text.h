#pragma once

#include <string>
#include <string_view>
#include <vector>

// Every run of spaces, tabs and line breaks as one space, as a page shows its
// source text.
[[nodiscard]] std::string CollapseWhitespace(std::string_view text);

// For each price marker in order, the text between it and the first currency
// marker after it; empty when the page has no marker with a currency marker after
// it. A text may be empty. Both markers are matched exactly as the marketplace
// writes them, letter case included; the texts between are as the page has them.
[[nodiscard]] std::vector<std::string_view> FindPriceTexts(std::string_view page_text);

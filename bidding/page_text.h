#pragma once

#include <string>
#include <string_view>
#include <vector>

// Keeps ASCII as it is and in order; every other character (and every byte that is
// not valid UTF-8) becomes U+FFFD. The price markers and numbers are ASCII, so they
// come through; letters such as "ü" do not.
[[nodiscard]] std::string NarrowPageText(std::string_view utf8);

// Every run of spaces, tabs and line breaks as one space, as a page shows its
// source text.
[[nodiscard]] std::string CollapseWhitespace(std::string_view text);

// For each price marker in order, the text between it and the first currency
// marker after it; empty when the page has no marker with a currency marker after
// it. A text may be empty. The first is the highest bid as the page's label shows
// it; the others are what else on the page claims to be. The markers are found
// whatever their letter case (a style sheet may show them re-cased, the Turkish
// dotted and dotless i included); the texts between are as the page has them.
[[nodiscard]] std::vector<std::string_view> FindPriceTexts(std::string_view page_text);

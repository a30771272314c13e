#include "bidding/page_text.h"

#include "browser/marketplace.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

}  // namespace

std::string CollapseWhitespace(std::string_view text) {
  std::string collapsed;
  collapsed.reserve(text.size());
  for (const char c : text) {
    if (!IsBlank(c)) {
      collapsed += c;
    } else if (collapsed.empty() || collapsed.back() != ' ') {
      collapsed += ' ';
    }
  }
  return collapsed;
}

PriceTexts FindPriceTexts(std::string_view page_text) {
  // The markers are ASCII: in UTF-8 they cannot match inside another character.
  PriceTexts texts;
  std::size_t currency = std::string_view::npos;
  for (std::size_t price = page_text.find(kPriceMarker); price != std::string_view::npos;
       price = page_text.find(kPriceMarker, price + kPriceMarker.size())) {
    // Markers come in order, so the currency marker after one is never before the
    // one found for the marker before it: each part of the text is looked at once.
    if (currency == std::string_view::npos || currency < price) {
      currency = page_text.find(kCurrencyMarker, price);
    }
    const std::size_t begin = price + kPriceMarker.size();
    if (currency == std::string_view::npos) {
      texts.unclosed = page_text.substr(begin);
      break;
    }
    texts.prices.push_back(page_text.substr(begin, currency - begin));
  }
  return texts;
}

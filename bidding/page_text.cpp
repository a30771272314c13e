#include "bidding/page_text.h"

#include <optional>

#include "core/utf8.h"

std::string NarrowPageText(std::string_view utf8) {
  std::string narrowed;
  narrowed.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t code = DecodeUtf8Character(utf8, i);
    if (code < 0x80) {
      narrowed += static_cast<char>(code);
    } else {
      AppendUtf8(narrowed, kReplacementCharacter);
    }
  }
  return narrowed;
}

std::vector<std::string_view> FindPriceTexts(std::string_view page_text) {
  std::vector<std::string_view> prices;
  std::optional<std::size_t> currency;
  for (std::size_t price = page_text.find(kPriceMarker); price != std::string_view::npos;
       price = page_text.find(kPriceMarker, price + kPriceMarker.size())) {
    // Markers come in order, so the currency marker after one is never before the
    // one found for the marker before it: each part of the text is looked at once.
    if (!currency || *currency < price) {
      currency = page_text.find(kCurrencyMarker, price);
    }
    if (*currency == std::string_view::npos) {
      break;
    }
    const std::size_t start = price + kPriceMarker.size();
    prices.push_back(page_text.substr(start, *currency - start));
  }
  return prices;
}

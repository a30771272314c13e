#include "bidding/page_text.h"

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

std::optional<std::string> FindPriceText(std::string_view page_text) {
  const std::size_t price = page_text.find(kPriceMarker);
  if (price == std::string_view::npos) {
    return std::nullopt;
  }
  const std::size_t currency = page_text.find(kCurrencyMarker, price);
  if (currency == std::string_view::npos) {
    return std::nullopt;
  }
  const std::size_t start = price + kPriceMarker.size();
  return std::string(page_text.substr(start, currency - start));
}

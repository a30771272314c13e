#include "bidding/page_text.h"

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool IsContinuation(unsigned char byte) { return (byte & 0xC0u) == 0x80u; }

std::size_t SequenceLength(unsigned char lead) {
  if ((lead & 0xE0u) == 0xC0u) {
    return 2;
  }
  if ((lead & 0xF0u) == 0xE0u) {
    return 3;
  }
  if ((lead & 0xF8u) == 0xF0u) {
    return 4;
  }
  return 1;
}

}  // namespace

std::string NarrowPageText(std::string_view utf8) {
  std::string narrowed;
  narrowed.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x80u) {
      narrowed += utf8[i++];
      continue;
    }
    const std::size_t length = SequenceLength(byte);
    std::size_t end = i + 1;
    while (end < i + length && end < utf8.size() && IsContinuation(static_cast<unsigned char>(utf8[end]))) {
      ++end;
    }
    narrowed += kReplacement;
    i = end;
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

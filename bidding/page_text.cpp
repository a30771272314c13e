#include "bidding/page_text.h"

#include <optional>

#include "browser/marketplace.h"
#include "core/utf8.h"

namespace {

// One letter case for the markers' letters. Upper-casing a Turkish page turns "i"
// into "İ", lower-casing turns "I" into "ı": both are the marker's i.
char32_t FoldForMarker(char32_t code) {
  if (code >= 'a' && code <= 'z') {
    return code - ('a' - 'A');
  }
  if (code == U'\u0130' || code == U'\u0131') {
    return 'I';
  }
  return code;
}

// Where the text's next `marker` (ASCII) begins and ends, at or after `from`.
struct Occurrence {
  std::size_t begin;
  std::size_t end;
};

std::optional<Occurrence> FindMarker(std::string_view text, std::string_view marker, std::size_t from) {
  for (std::size_t begin = from; begin < text.size(); ++begin) {
    std::size_t at = begin;
    std::size_t matched = 0;
    while (matched < marker.size() && at < text.size() &&
           FoldForMarker(DecodeUtf8Character(text, at)) == FoldForMarker(static_cast<char32_t>(marker[matched]))) {
      ++matched;
    }
    if (matched == marker.size()) {
      return Occurrence{begin, at};
    }
  }
  return std::nullopt;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

}  // namespace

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

std::vector<std::string_view> FindPriceTexts(std::string_view page_text) {
  std::vector<std::string_view> prices;
  std::optional<Occurrence> currency;
  for (auto price = FindMarker(page_text, kPriceMarker, 0); price;
       price = FindMarker(page_text, kPriceMarker, price->end)) {
    // Markers come in order, so the currency marker after one is never before the
    // one found for the marker before it: each part of the text is looked at once.
    if (!currency || currency->begin < price->begin) {
      currency = FindMarker(page_text, kCurrencyMarker, price->begin);
    }
    if (!currency) {
      break;
    }
    prices.push_back(page_text.substr(price->end, currency->begin - price->end));
  }
  return prices;
}

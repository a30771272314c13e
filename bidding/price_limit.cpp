#include "bidding/price_limit.h"

#include <vector>

#include "bidding/decimal.h"
#include "bidding/page_text.h"
#include "core/errors.h"

namespace {

// The text's value, or nothing when it is no decimal number.
std::optional<long double> ReadDecimal(std::string_view text) {
  try {
    return ParseDecimal(text);
  } catch (const ConversionError&) {
    return std::nullopt;
  }
}

PriceJudgement Judged(PriceVerdict verdict, std::string_view price, std::string_view offending = {}) {
  return {verdict, std::string(price), std::string(offending)};
}

}  // namespace

PriceJudgement JudgePrice(std::string_view limit_text, const PageTextReader& read_page) {
  if (limit_text == kNoLimit) {
    return Judged(PriceVerdict::Bid, {});
  }
  const auto text = read_page();
  return text ? JudgePrice(limit_text, text->shown, text->whole) : Judged(PriceVerdict::NoPrice, {});
}

PriceJudgement JudgePrice(std::string_view limit_text, std::string_view shown_text, std::string_view whole_text) {
  const std::vector<std::string_view> shown = FindPriceTexts(shown_text);
  if (shown.empty()) {
    return Judged(PriceVerdict::NoPrice, {});
  }
  const std::string_view price_text = shown.front();
  const auto limit = ReadDecimal(limit_text);
  if (!limit) {
    return Judged(PriceVerdict::NotChecked, price_text, limit_text);
  }
  const auto price = ReadDecimal(price_text);
  if (!price) {
    return Judged(PriceVerdict::NotChecked, price_text, price_text);
  }
  if (*price > *limit) {
    return Judged(PriceVerdict::LimitPassed, price_text);
  }
  // The whole text holds the page's price again, which passes there too.
  const std::string whole = CollapseWhitespace(whole_text);
  std::vector<std::string_view> others(shown.begin() + 1, shown.end());
  for (const std::string_view other : FindPriceTexts(whole)) {
    others.push_back(other);
  }
  for (const std::string_view other : others) {
    const auto value = ReadDecimal(other);
    if (!value || *value > *limit) {
      return Judged(PriceVerdict::Unclear, price_text, other);
    }
  }
  return Judged(PriceVerdict::Bid, price_text);
}

#include "bidding/price_limit.h"

#include "bidding/decimal.h"
#include "bidding/page_text.h"
#include "core/errors.h"

namespace {

long double ParsePrice(std::string_view price_text) { return ParseDecimal(NarrowPageText(price_text)); }

}  // namespace

PriceVerdict JudgePrice(std::string_view limit_text, const PageTextReader& read_page) {
  if (limit_text == kNoLimit) {
    return PriceVerdict::Bid;
  }
  const auto text = read_page();
  return text ? JudgePrice(limit_text, text->shown, text->whole) : PriceVerdict::NoPrice;
}

PriceVerdict JudgePrice(std::string_view limit_text, std::string_view shown_text, std::string_view whole_text) {
  const auto shown = FindPriceTexts(shown_text);
  const std::string whole = CollapseWhitespace(whole_text);
  const auto all = FindPriceTexts(whole);
  if (shown.empty() && all.empty()) {
    return PriceVerdict::NoPrice;
  }
  const long double limit = ParseDecimal(limit_text);
  // Text the seller writes (a title, a description) can hold the marker too, before
  // the real price: every price the page shows must be within the limit.
  for (const std::string_view price : shown) {
    if (ParsePrice(price) > limit) {
      return PriceVerdict::LimitPassed;
    }
  }
  for (const std::string_view price : all) {
    try {
      if (ParsePrice(price) > limit) {
        return PriceVerdict::LimitPassed;
      }
    } catch (const ConversionError&) {
      // Nobody sees it, and it is no reason to bid either.
    }
  }
  return shown.empty() ? PriceVerdict::NoPrice : PriceVerdict::Bid;
}

#include "bidding/price_limit.h"

#include "bidding/decimal.h"
#include "bidding/page_text.h"

PriceVerdict JudgePrice(std::string_view limit_text, std::string_view page_text) {
  const auto prices = FindPriceTexts(page_text);
  if (prices.empty()) {
    return PriceVerdict::NoPrice;
  }
  const long double limit = ParseDecimal(limit_text);
  // Text the seller writes (a title, a description) can hold the marker too, before
  // the real price: every price the page shows must be within the limit.
  for (const std::string_view price : prices) {
    if (ParseDecimal(price) > limit) {
      return PriceVerdict::LimitPassed;
    }
  }
  return PriceVerdict::Bid;
}

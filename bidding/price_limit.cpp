#include "bidding/price_limit.h"

#include "bidding/decimal.h"
#include "bidding/page_text.h"

PriceVerdict JudgePrice(std::string_view limit_text, std::string_view page_text) {
  const auto price_text = FindPriceText(page_text);
  if (!price_text) {
    return PriceVerdict::NoPrice;
  }
  const long double limit = ParseDecimal(limit_text);
  const long double price = ParseDecimal(*price_text);
  return limit >= price ? PriceVerdict::Bid : PriceVerdict::LimitPassed;
}

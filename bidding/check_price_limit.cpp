#include "bidding/check_price_limit.h"

#include <string>
#include <string_view>

#include "bidding/decimal.h"
#include "bidding/status_texts.h"
#include "core/text_excerpt.h"

namespace {

std::string_view TrimSpaces(std::string_view text) {
  const auto begin = text.find_first_not_of(' ');
  return begin == std::string_view::npos ? std::string_view{}
                                         : text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

}  // namespace

PriceJudgement CheckPriceLimit(std::string_view limit_text, BrowserPort& browser,
                               const std::function<void(std::string_view)>& record) {
  const PriceJudgement judgement = JudgePrice(limit_text, [&] { return browser.ReadPageText(); });
  // The record of runs keeps the highest bid each round read, as the page shows it.
  if (!judgement.price.empty()) {
    record(std::string(status::kPriceRead) + QuotedExcerpt(judgement.price) + ", limit " + QuotedExcerpt(limit_text));
  }
  return judgement;
}

std::string PriceTrouble(const PriceJudgement& judgement) {
  switch (judgement.verdict) {
    case PriceVerdict::NotChecked:
      return status::Trouble(status::kPriceNotChecked,
                             QuotedExcerpt(judgement.offending) + std::string(status::kNotANumber));
    case PriceVerdict::Unclear:
      if (!TryParseDecimal(judgement.offending)) {
        return std::string(status::kUnclearPrice) + QuotedExcerpt(judgement.offending) +
               std::string(status::kUnclearTextEnd);
      }
      return std::string(status::kUnclearPrice) + Excerpt(TrimSpaces(judgement.offending)) +
             std::string(status::kUnclearPriceEnd);
    case PriceVerdict::NoPrice:
      return std::string(status::kNoPrice);
    case PriceVerdict::Bid:
    case PriceVerdict::LimitPassed:
      break;
  }
  return {};
}

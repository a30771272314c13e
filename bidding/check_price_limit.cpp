/*
 * Builds the status line for a verdict that holds a round back, setting the judgement's offending
 * text between fixed status texts.
 */
#include "bidding/check_price_limit.h"

#include <string>
#include <string_view>

#include "bidding/decimal.h"
#include "bidding/status_texts.h"
#include "core/text_excerpt.h"

namespace {

std::string_view TrimSpaces(std::string_view text) {
  // Text of spaces alone gives npos here, and substr would throw on it. The result views the
  // caller's characters.
  const auto begin = text.find_first_not_of(' ');
  return begin == std::string_view::npos ? std::string_view{}
                                         : text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

}  // namespace

std::string PriceTrouble(const PriceJudgement& judgement) {
  switch (judgement.verdict) {
    case PriceVerdict::NotChecked:
      return status::Trouble(status::kPriceNotChecked,
                             QuotedExcerpt(judgement.offending) + std::string(status::kNotANumber));
    case PriceVerdict::Unclear:
      // Unclear has two wordings: text that does not parse as a decimal is quoted untrimmed, a
      // parsed one is shown trimmed and unquoted.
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

#include "bidding/check_price_limit.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_form.h"
#include "bidding/page_text.h"
#include "bidding/status_texts.h"
#include "core/text_excerpt.h"

// The verdict on the page now showing; a limit passed stops the cycle here, once
// for both steps that ask.
PriceVerdict CheckPriceLimit(TForm1& form) {
  const std::string limit = TForm1::FieldText(form.TxLimit);
  std::optional<BrowserPort::PageText> page;
  const PriceVerdict verdict = JudgePrice(limit, [&] { return page = form.Browser().ReadPageText(); });
  // The record of runs keeps the highest bid each round read, as the page shows it.
  if (const auto prices = page ? FindPriceTexts(page->shown) : std::vector<std::string_view>{}; !prices.empty()) {
    form.Record(std::string(status::kPriceRead) + QuotedExcerpt(prices.front()) + ", limit " + QuotedExcerpt(limit));
  }
  if (verdict == PriceVerdict::LimitPassed) {
    form.StopRunWith(status::kLimitReached);
  }
  return verdict;
}

bool CheckConfirmationPrice(TForm1& form) { return CheckPriceLimit(form) != PriceVerdict::LimitPassed; }

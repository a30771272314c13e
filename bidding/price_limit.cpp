/*
 * Decides from the limit text and a page's texts whether the round may bid. JudgePage settles the
 * case without a limit and fetches the texts from the browser; JudgePrice compares plain texts and
 * returns at the first rule that gives an outcome.
 */
#include "bidding/price_limit.h"

#include <vector>

#include "bidding/decimal.h"
#include "bidding/page_text.h"

namespace {

// Copies both texts, because the views passed in may point into strings that end with the caller.
PriceJudgement Judged(PriceVerdict verdict, std::string_view price, std::string_view offending = {}) {
  return {verdict, std::string(price), std::string(offending), {}};
}

}  // namespace

PriceJudgement JudgePage(std::string_view limit_text, BrowserPort& browser) {
  if (limit_text == kNoLimit) {
    return Judged(PriceVerdict::Bid, {});
  }
  const auto text = browser.ReadPageText();
  if (!text) {
    return Judged(PriceVerdict::NoPrice, {});
  }
  PriceJudgement judgement = JudgePrice(limit_text, text->shown, text->whole);
  // Set here for each verdict, since JudgePrice sees only texts and knows no document.
  judgement.document_mark = text->mark;
  return judgement;
}

PriceJudgement JudgePrice(std::string_view limit_text, std::string_view shown_text, std::string_view whole_text) {
  const PriceTexts shown = FindPriceTexts(shown_text);
  if (shown.prices.empty()) {
    return Judged(PriceVerdict::NoPrice, {});
  }
  const std::string_view price_text = shown.prices.front();
  const auto limit = TryParseDecimal(limit_text);
  if (!limit) {
    return Judged(PriceVerdict::NotChecked, price_text, limit_text);
  }
  const auto price = TryParseDecimal(price_text);
  if (!price) {
    return Judged(PriceVerdict::NotChecked, price_text, price_text);
  }
  if (*price > *limit) {
    return Judged(PriceVerdict::LimitPassed, price_text);
  }
  // Every other price of both readings; the page's own is among them and passes.
  const std::string whole_collapsed = CollapseWhitespace(whole_text);
  // The views in `whole` point into `whole_collapsed`, which therefore has to stay a named
  // variable until the loop is done.
  const PriceTexts whole = FindPriceTexts(whole_collapsed);
  for (const PriceTexts* reading : {&shown, &whole}) {
    if (reading->unclosed) {
      return Judged(PriceVerdict::Unclear, price_text, *reading->unclosed);
    }
    // With a limit of 200, a first shown price of 150 and a hidden 300, the shown reading passes
    // and the whole one gives Unclear with the 300 as the offending text.
    for (const std::string_view other : reading->prices) {
      const auto value = TryParseDecimal(other);
      if (!value || *value > *limit) {
        return Judged(PriceVerdict::Unclear, price_text, other);
      }
    }
  }
  return Judged(PriceVerdict::Bid, price_text);
}

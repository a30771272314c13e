#include "bidding/check_price_limit.h"

#include "app/main_form.h"
#include "bidding/price_limit.h"
#include "bidding/status_texts.h"

namespace {

enum class PageCheck { WithinLimit, NoPrice, Stopped };

PageCheck CheckPage(TForm1& form) {
  const std::string limit = TForm1::FieldText(form.TxLimit);
  if (limit == kNoLimit) {
    return PageCheck::WithinLimit;
  }
  const auto text = form.Browser().ReadPageText();
  if (!text) {
    return PageCheck::NoPrice;
  }
  switch (JudgePrice(limit, text->shown, text->whole)) {
    case PriceVerdict::Bid:
      return PageCheck::WithinLimit;
    case PriceVerdict::NoPrice:
      return PageCheck::NoPrice;
    case PriceVerdict::LimitPassed:
      form.Button1Click();
      form.SetStatus(status::kLimitReached);
      form.NotifyWhenAway(status::kLimitReached);
      return PageCheck::Stopped;
  }
  return PageCheck::NoPrice;
}

}  // namespace

bool CheckPriceLimit(TForm1& form) { return CheckPage(form) == PageCheck::WithinLimit; }

bool CheckConfirmationPrice(TForm1& form) { return CheckPage(form) != PageCheck::Stopped; }

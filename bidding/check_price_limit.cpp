#include "bidding/check_price_limit.h"

#include "app/main_form.h"
#include "bidding/status_texts.h"

// The verdict on the page now showing; a limit passed stops the cycle here, once
// for both steps that ask.
PriceVerdict CheckPriceLimit(TForm1& form) {
  const PriceVerdict verdict =
      JudgePrice(TForm1::FieldText(form.TxLimit), [&form] { return form.Browser().ReadPageText(); });
  if (verdict == PriceVerdict::LimitPassed) {
    form.Button1Click();
    form.SetStatus(status::kLimitReached);
    form.NotifyWhenAway(status::kLimitReached);
  }
  return verdict;
}

bool CheckConfirmationPrice(TForm1& form) { return CheckPriceLimit(form) != PriceVerdict::LimitPassed; }

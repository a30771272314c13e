#include "bidding/check_price_limit.h"

#include "app/main_form.h"
#include "bidding/page_text.h"
#include "bidding/price_limit.h"
#include "bidding/status_texts.h"

bool CheckPriceLimit(TForm1& form) {
  const std::string limit = TForm1::FieldText(form.TxLimit);
  if (limit == kNoLimit) {
    return true;
  }
  const auto text = form.Browser().RootOuterText();
  if (!text) {
    return false;
  }
  switch (JudgePrice(limit, NarrowPageText(*text))) {
    case PriceVerdict::Bid:
      return true;
    case PriceVerdict::NoPrice:
      return false;
    case PriceVerdict::LimitPassed:
      form.Button1Click();
      form.SetStatus(status::kLimitReached);
      return false;
  }
  return false;
}

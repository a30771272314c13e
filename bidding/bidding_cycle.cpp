// The bidding cycle: one handler per marketplace page, armed on the browser's
// document-complete notification, plus the start/stop command and the end of the
// wait. The armed step, the button's running flag and the timer are its state, with
// which page a retry opens and how many rounds in a row could not bid.

#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "app/main_form.h"
#include "app/window_texts.h"
#include "bidding/check_price_limit.h"
#include "bidding/status_texts.h"
#include "browser/marketplace.h"
#include "core/errors.h"
#include "core/text_excerpt.h"

#include <wx/button.h>
#include <wx/textctrl.h>

void TForm1::Arm(Step step) { armed_ = step; }

void TForm1::RunArmedStep() {
  if (armed_ != Step::None) {
    // The page the armed step waited for is here: a wait still counting for a
    // retry is over.
    Timer1.SetEnabled(false);
  }
  switch (armed_) {
    case Step::None:
      break;
    case Step::Login:
      WebBrowser1DocumentCompleteLogin();
      break;
    case Step::Adres:
      WebBrowser1DocumentCompleteAdres();
      break;
    case Step::Teklif:
      WebBrowser1DocumentCompleteTeklif();
      break;
    case Step::Onay:
      WebBrowser1DocumentCompleteOnay();
      break;
    case Step::OnaySonu:
      WebBrowser1DocumentCompleteOnaySonu();
      break;
  }
  WatchForThePage();
}

void TForm1::WatchForThePage() {
  PageDeadline.SetEnabled(false);
  PageDeadline.SetEnabled(armed_ != Step::None && !Timer1.IsEnabled());
}

void TForm1::PageDeadlineTimer() {
  PageDeadline.SetEnabled(false);
  // Before the credentials went, the login page is what is asked for again.
  const Step retry = armed_ == Step::Login || armed_ == Step::Adres ? Step::Login : Step::Teklif;
  StopBrowser();
  RetryAfterWait(retry,
                 status::Trouble(status::kPageNotOpened, status::NotLoadedWithin(PageDeadline.Interval() / 1000)));
}

void TForm1::Button1Click() {
  if (button1_tag_ != 0) {
    StopRun();
    SetStatus(status::kReady);
  } else {
    retry_login_ = false;
    renewing_session_ = false;
    trouble_.Reset();
    session_.Reset();
    OpenLoginPage();
    SetButtonCaption(caption::kStop);
    button1_tag_ = 1;
  }
  WatchForThePage();
}

void TForm1::StopRun() {
  Timer1.SetEnabled(false);
  StopBrowser();
  Arm(Step::None);
  browser_->Navigate(LogoutUrl(host_));
  SetButtonCaption(caption::kStart);
  button1_tag_ = 0;
}

void TForm1::StopRunWith(std::string_view reason) {
  // The reason takes the place of "Hazır", on the status line and in the record.
  StopRun();
  SetStatus(reason);
  NotifyWhenAway(reason);
  WatchForThePage();
}

void TForm1::OpenLoginPage() {
  Arm(Step::Login);
  browser_->Navigate(LoginUrl(host_));
  SetStatus(status::kOpeningLogin);
}

void TForm1::RetryAfterWait(Step step, std::string_view trouble) {
  // Nothing is armed meanwhile: whatever page still finishes is not worked on.
  Arm(Step::None);
  retry_login_ = step == Step::Login;
  Timer1.SetEnabled(true);
  SetStatus(status::WaitingAfter(trouble, FieldText(TxBekle)));
  TellWhenAway(trouble_.Failed(trouble));
}

void TForm1::TellWhenAway(const std::optional<std::string>& message) {
  if (message) {
    NotifyWhenAway(*message);
  }
}

void TForm1::WebBrowser1DocumentCompleteLogin() {
  // Credentials go to the marketplace's own https page and nowhere else.
  if (!IsMarketplaceHttps(browser_->LocationURL(), host_)) {
    return;
  }
  if (const std::string failure = browser_->PageFailure(); !failure.empty()) {
    RetryAfterWait(Step::Login, status::Trouble(status::kPageNotOpened, failure));
    return;
  }
  try {
    const auto action = browser_->FormActionURL(element::kLoginForm);
    if (!action && renewing_session_ && !IsLoginPage(browser_->LocationURL(), host_)) {
      // Asked for the login page, the marketplace showed another page of its own:
      // it still knows the session.
      WebBrowser1DocumentCompleteAdres();
      return;
    }
    // ... and the page's form must send them there too.
    if (action && !IsMarketplaceHttps(*action, host_)) {
      RetryAfterWait(Step::Login, status::kLoginFormElsewhere);
      return;
    }
    FillLoginField(element::kUserName, FieldText(TxUser));
    FillLoginField(element::kPassword, FieldText(TxPass));
    // The page's scripts may move the form while it is being filled in: the target
    // is checked again in the very call that submits.
    if (!browser_->SubmitFormTo(element::kLoginForm, LoginUrl(host_))) {
      RetryAfterWait(Step::Login, status::kLoginFormElsewhere);
      return;
    }
  } catch (const PageError& e) {
    // Not the login form as we know it (a maintenance page, a page that changed
    // under us): nothing has been sent; the login page is opened again later.
    RetryAfterWait(Step::Login, status::Trouble(status::kLoginPageUnusable, e.what()));
    return;
  }
  Arm(Step::Adres);
  SetStatus(status::kLoggingIn);
}

void TForm1::FillLoginField(std::string_view id, const std::string& text) {
  // A page call lets other pages finish meanwhile: the page may no longer be the
  // one that was checked.
  if (!IsMarketplaceHttps(browser_->LocationURL(), host_)) {
    throw PageError(std::string(BrowserPort::kPageChanged));
  }
  browser_->SetElementValue(id, text);
}

void TForm1::WebBrowser1DocumentCompleteAdres() {
  if (const std::string failure = browser_->PageFailure(); !failure.empty()) {
    RetryAfterWait(Step::Login, status::Trouble(status::kPageNotOpened, failure));
    return;
  }
  // The login page again, right after the credentials went: they were refused
  // (a wrong password, a locked account). Sending them again would not help and
  // may lock the account.
  if (IsLoginPage(browser_->LocationURL(), host_)) {
    StopRunWith(status::kLoginRefused);
    return;
  }
  SetStatus(std::exchange(renewing_session_, false) ? status::kSessionRenewed : status::kOpeningProduct);
  Arm(Step::Teklif);
  browser_->Navigate(FieldText(TxAdres));
}

void TForm1::WebBrowser1DocumentCompleteTeklif() {
  SetStatus(status::kCheckingBid);
  if (const std::string failure = browser_->PageFailure(); !failure.empty()) {
    RetryAfterWait(Step::Teklif, status::Trouble(status::kPageNotOpened, failure));
    return;
  }
  const std::string location = browser_->LocationURL();
  if (IsLoginPage(location, host_)) {
    // The marketplace ended the session and shows its login page instead.
    RenewSession();
    return;
  }
  // A product address that now leads elsewhere (a relisted item, a similar one):
  // only the product the user named is bid on.
  const std::string product = FieldText(TxAdres);
  const auto elsewhere = [&](const std::string& url) {
    if (IsProductPage(url, product)) {
      return false;
    }
    RetryAfterWait(Step::Teklif, status::Trouble(status::kNotTheProduct, Excerpt(url)));
    return true;
  };
  if (elsewhere(location)) {
    return;
  }
  PriceJudgement judgement;
  try {
    judgement = CheckPriceLimit(FieldText(TxLimit), *browser_, [this](std::string_view line) { Record(line); });
  } catch (const PageError& e) {
    // A page that cannot be read: never a bid, and it may be whole after the wait.
    RetryAfterWait(Step::Teklif, status::Trouble(status::kPriceNotChecked, e.what()));
    return;
  }
  // Other pages may finish while the page is read: what was read must have been
  // the product's.
  if (elsewhere(browser_->LocationURL())) {
    return;
  }
  if (judgement.verdict == PriceVerdict::LimitPassed) {
    StopRunWith(status::kLimitReached);
    return;
  }
  if (judgement.verdict != PriceVerdict::Bid) {
    RetryAfterWait(Step::Teklif, PriceTrouble(judgement));
    return;
  }
  try {
    Arm(Step::Onay);
    browser_->ClickElement(element::kPlaceBid);
    SetStatus(status::kBidding);
    session_.ControlFound();
  } catch (...) {
    // Usually the page has no bid control yet: look again after the wait.
    Arm(Step::Teklif);
    Timer1.SetEnabled(true);
    SetStatus(status::Waiting(FieldText(TxBekle)));
    TellWhenAway(trouble_.Failed(status::kNoBidControl));
    // Or the session is gone without the marketplace saying so.
    if (session_.ControlMissing()) {
      Timer1.SetEnabled(false);
      RenewSession();
    }
  }
}

void TForm1::RenewSession() {
  SetStatus(status::kRenewingSession);
  renewing_session_ = true;
  Arm(Step::Login);
  if (IsLoginPage(browser_->LocationURL(), host_)) {
    // The marketplace shows its login page already.
    WebBrowser1DocumentCompleteLogin();
  } else {
    browser_->Navigate(LoginUrl(host_));
  }
}

void TForm1::WebBrowser1DocumentCompleteOnay() {
  SetStatus(status::kConfirming);
  Arm(Step::OnaySonu);
  const std::string failure = browser_->PageFailure();
  std::string trouble = status::Trouble(status::kBidNotConfirmed, failure);
  if (failure.empty()) {
    try {
      // The confirmation page usually shows no price; whatever page came in its
      // place, it is judged as the product page was before anything is pressed.
      const PriceJudgement judgement =
          CheckPriceLimit(FieldText(TxLimit), *browser_, [this](std::string_view line) { Record(line); });
      switch (judgement.verdict) {
        case PriceVerdict::LimitPassed:
          StopRunWith(status::kLimitReached);
          return;
        case PriceVerdict::NotChecked:
        case PriceVerdict::Unclear:
          trouble = PriceTrouble(judgement);
          break;
        case PriceVerdict::NoPrice:
        case PriceVerdict::Bid:
          browser_->ClickElement(element::kPlaceBid);
          return;
      }
    } catch (const std::exception& e) {
      trouble = status::Trouble(status::kBidNotConfirmed, e.what());
    }
  }
  // The bid was not taken as it should have been: nothing is pressed again here,
  // and the next round reads the product page's price before pressing anything.
  RetryAfterWait(Step::Teklif, trouble);
}

void TForm1::WebBrowser1DocumentCompleteOnaySonu() {
  const std::string failure = browser_->PageFailure();
  const std::string trouble = status::Trouble(status::kBidNotConfirmed, failure);
  SetStatus(failure.empty() ? status::Waiting(FieldText(TxBekle)) : status::WaitingAfter(trouble, FieldText(TxBekle)));
  Arm(Step::None);
  browser_->Navigate(FieldText(TxAdres));
  // The wait runs from here; the product page that now loads is not looked at.
  Timer1.SetEnabled(true);
  TellWhenAway(failure.empty() ? trouble_.Bid() : trouble_.Failed(trouble));
}

void TForm1::Timer1Timer() {
  Timer1.SetEnabled(false);
  if (std::exchange(retry_login_, false)) {
    OpenLoginPage();
  } else {
    SetStatus(status::kReloading);
    Arm(Step::Teklif);
    // After a failure, or a product page slower than the wait, the browser may
    // show another page: the product page is what is opened again.
    const std::string product = FieldText(TxAdres);
    if (browser_->LocationURL() == product) {
      browser_->Refresh();
    } else {
      browser_->Navigate(product);
    }
  }
  WatchForThePage();
}

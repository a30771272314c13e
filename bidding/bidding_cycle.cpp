// The bidding cycle: one handler per marketplace page, armed on the browser's
// document-complete notification, plus the start/stop command and the end of the
// wait. The armed step, the button's running flag and the timer are its whole state.

#include <string>

#include "app/main_form.h"
#include "app/window_texts.h"
#include "bidding/check_price_limit.h"
#include "bidding/status_texts.h"
#include "browser/marketplace.h"
#include "core/errors.h"

#include <wx/button.h>
#include <wx/textctrl.h>

void TForm1::Arm(Step step) { armed_ = step; }

void TForm1::RunArmedStep() {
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
}

void TForm1::Button1Click() {
  if (button1_tag_ != 0) {
    Timer1.SetEnabled(false);
    StopBrowser();
    Arm(Step::None);
    browser_->Navigate(LogoutUrl(host_));
    SetStatus(status::kReady);
    SetButtonCaption(caption::kStart);
    button1_tag_ = 0;
  } else {
    Arm(Step::Login);
    browser_->Navigate(LoginUrl(host_));
    SetStatus(status::kOpeningLogin);
    SetButtonCaption(caption::kStop);
    button1_tag_ = 1;
  }
}

void TForm1::WebBrowser1DocumentCompleteLogin() {
  // Credentials go to the marketplace's own https page and nowhere else.
  if (!IsMarketplaceHttps(browser_->LocationURL(), host_)) {
    return;
  }
  // ... and the page's form must send them there too.
  if (const auto action = browser_->FormActionURL(element::kLoginForm); action && !IsMarketplaceHttps(*action, host_)) {
    SetStatus(status::kLoginFormElsewhere);
    return;
  }
  FillLoginField(element::kUserName, FieldText(TxUser));
  FillLoginField(element::kPassword, FieldText(TxPass));
  // The page's scripts may move the form while it is being filled in: the target
  // is checked again in the very call that submits.
  if (!browser_->SubmitFormTo(element::kLoginForm, LoginUrl(host_))) {
    SetStatus(status::kLoginFormElsewhere);
    return;
  }
  Arm(Step::Adres);
  SetStatus(status::kLoggingIn);
}

void TForm1::FillLoginField(std::string_view id, const std::string& text) {
  // A page call lets other pages finish meanwhile: the page may no longer be the
  // one that was checked.
  if (!IsMarketplaceHttps(browser_->LocationURL(), host_)) {
    throw PageError("The page changed while it was being worked on");
  }
  browser_->SetElementValue(id, text);
}

void TForm1::WebBrowser1DocumentCompleteAdres() {
  SetStatus(status::kOpeningProduct);
  Arm(Step::Teklif);
  browser_->Navigate(FieldText(TxAdres));
}

void TForm1::WebBrowser1DocumentCompleteTeklif() {
  SetStatus(status::kCheckingBid);
  if (!CheckPriceLimit(*this)) {
    return;
  }
  try {
    Arm(Step::Onay);
    browser_->ClickElement(element::kPlaceBid);
    SetStatus(status::kBidding);
  } catch (...) {
    // Usually the page has no bid control yet: look again after the wait.
    Arm(Step::Teklif);
    Timer1.SetEnabled(true);
    SetStatus(status::Waiting(FieldText(TxBekle)));
  }
}

void TForm1::WebBrowser1DocumentCompleteOnay() {
  SetStatus(status::kConfirming);
  Arm(Step::OnaySonu);
  if (!CheckConfirmationPrice(*this)) {
    return;
  }
  browser_->ClickElement(element::kPlaceBid);
}

void TForm1::WebBrowser1DocumentCompleteOnaySonu() {
  SetStatus(status::Waiting(FieldText(TxBekle)));
  Arm(Step::None);
  browser_->Navigate(FieldText(TxAdres));
  // The wait runs from here; the product page that now loads is not looked at.
  Timer1.SetEnabled(true);
}

void TForm1::Timer1Timer() {
  Timer1.SetEnabled(false);
  SetStatus(status::kReloading);
  Arm(Step::Teklif);
  browser_->Refresh();
}

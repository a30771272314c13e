#include "bidding/cycle.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "bidding/price_limit.h"
#include "browser/marketplace.h"
#include "core/errors.h"

namespace {

Trouble Because(TroubleKind kind, std::string detail = {}) { return {kind, std::move(detail), 0, {}, {}}; }

bool IsWait(Phase phase) {
  return phase == Phase::Waiting || phase == Phase::WaitingToLogIn || phase == Phase::WaitingForBidControl;
}

// The page a trouble in `phase` opens again (kRetryAfterTrouble).
RetryPage RetryPageOf(Phase phase) {
  const auto rule = std::find_if(std::begin(kRetryAfterTrouble), std::end(kRetryAfterTrouble),
                                 [phase](const RetryRule& r) { return r.phase == phase; });
  return rule != std::end(kRetryAfterTrouble) ? rule->page : RetryPage::Product;
}

}  // namespace

Step StepOf(Phase phase) {
  switch (phase) {
    case Phase::LoginPage:
      return Step::Login;
    case Phase::LoggingIn:
      return Step::Adres;
    case Phase::ProductPage:
    case Phase::WaitingForBidControl:
      return Step::Teklif;
    case Phase::Confirmation:
      return Step::Onay;
    case Phase::AfterConfirmation:
      return Step::OnaySonu;
    case Phase::Idle:
    case Phase::Waiting:
    case Phase::WaitingToLogIn:
      break;
  }
  return Step::None;
}

Cycle::Cycle(std::string marketplace_host, BrowserPort& browser, CycleWindow& window)
    : host_(std::move(marketplace_host)), browser_(browser), window_(window) {}

void Cycle::Enter(Phase phase) {
  phase_ = phase;
  window_.SetWaitCounting(IsWait(phase));
}

void Cycle::Tell(const RunEvent& event) const {
  for (const RunListener& listener : listeners_) {
    listener(event);
  }
}

void Cycle::WatchForThePage() { window_.SetPageDeadline(StepOf(phase_) != Step::None && !IsWait(phase_)); }

void Cycle::StartOrStop() {
  if (Running()) {
    EndRun();
    Tell(run_event::Stopped{StopReason::User});
  } else {
    login_ = LoginKind::First;
    trouble_.Reset();
    session_.Reset();
    rounds_without_control_ = 0;
    Tell(run_event::Started{});
    OpenLoginPage();
    window_.ShowRunning(true);
  }
  WatchForThePage();
}

void Cycle::PageFinished() {
  if (phase_ == Phase::WaitingForBidControl) {
    // The page came before the wait was over: the wait is.
    Enter(Phase::ProductPage);
  }
  switch (StepOf(phase_)) {
    case Step::None:
      break;
    case Step::Login:
      Login();
      break;
    case Step::Adres:
      Adres();
      break;
    case Step::Teklif:
      Teklif();
      break;
    case Step::Onay:
      Onay();
      break;
    case Step::OnaySonu:
      OnaySonu();
      break;
  }
  WatchForThePage();
}

void Cycle::WaitOver() {
  if (IsWait(phase_)) {
    OpenRetryPage(phase_ == Phase::WaitingToLogIn ? RetryPage::Login : RetryPage::Product);
  }
  WatchForThePage();
}

void Cycle::Resumed(std::uint64_t away_seconds) {
  if (!Running()) {
    return;
  }
  Tell(run_event::Resumed{away_seconds});
  if (IsWait(phase_)) {
    WaitOver();
    return;
  }
  // A page asked for before the pause may never come: its connection is likely gone.
  StopBrowser();
  OpenRetryPage(RetryPageOf(phase_));
  WatchForThePage();
}

void Cycle::OpenRetryPage(RetryPage page) {
  if (page == RetryPage::Login) {
    OpenLoginPage();
  } else {
    ReloadProductPage();
  }
}

void Cycle::PageDeadlinePassed(std::uint32_t bound_ms) {
  if (StepOf(phase_) != Step::None && !IsWait(phase_)) {
    StopBrowser();
    // After a press, the page that did not come is what the press led to.
    const TroubleKind kind = phase_ == Phase::Confirmation        ? TroubleKind::BidPressLedNowhere
                             : phase_ == Phase::AfterConfirmation ? TroubleKind::ConfirmPressLedNowhere
                                                                  : TroubleKind::PageNotOpened;
    RetryAfterWait({kind, {}, bound_ms / 1000, {}, {}});
  }
  WatchForThePage();
}

void Cycle::OpenLoginPage() {
  Enter(Phase::LoginPage);
  browser_.Navigate(LoginUrl(host_));
  Tell(run_event::LoginPageOpening{});
}

void Cycle::ReloadProductPage() {
  Enter(Phase::ProductPage);
  Tell(run_event::ProductPageReloading{});
  // After a failure, or a product page slower than the wait, the browser may show
  // another page: the product page is what is opened again.
  const std::string product = Field(RunField::Address);
  if (IsProductPage(browser_.LocationURL(), product)) {
    browser_.Refresh();
  } else {
    browser_.Navigate(product);
  }
}

void Cycle::EndRun() {
  Enter(Phase::Idle);
  StopBrowser();
  browser_.Navigate(LogoutUrl(host_));
  window_.ShowRunning(false);
}

void Cycle::StopFor(StopReason reason) {
  EndRun();
  Tell(run_event::Stopped{reason});
}

void Cycle::RetryAfterWait(Trouble trouble, std::optional<std::uint64_t> asked) {
  const RetryPage page = RetryPageOf(phase_);
  // Nothing is armed meanwhile: whatever page still finishes is not worked on.
  Enter(page == RetryPage::Login ? Phase::WaitingToLogIn : Phase::Waiting);
  // A site that asks to be left alone for a while is: asking again at once may get
  // the account limited.
  const std::uint64_t seconds = std::min(asked.value_or(0), retry_policy::kLongestRetryAfter);
  const std::string wait = window_.LengthenWait(seconds) ? std::to_string(seconds) : Field(RunField::Wait);
  Tell(run_event::RetryScheduled{trouble, wait, page});
  RoundFailed(trouble);
}

bool Cycle::RetriedAfterPageFailure(TroubleKind kind) {
  const std::string failure = browser_.PageFailure();
  if (failure.empty()) {
    return false;
  }
  RetryAfterWait(Because(kind, failure), browser_.RetryAfter());
  return true;
}

void Cycle::RoundFailed(const Trouble& trouble) {
  if (trouble_.Failed()) {
    Tell(run_event::NotBidding{trouble});
  }
}

void Cycle::StopBrowser() {
  browser_.Stop();
  window_.LoadingStopped();
}

void Cycle::Login() {
  // Credentials go to the marketplace's own https page and nowhere else.
  if (!IsMarketplaceHttps(browser_.LocationURL(), host_)) {
    return;
  }
  if (RetriedAfterPageFailure(TroubleKind::PageNotOpened)) {
    return;
  }
  try {
    const auto action = browser_.FormActionURL(element::kLoginForm);
    if (!action && login_ == LoginKind::Renewal && !IsLoginPage(browser_.LocationURL(), host_)) {
      // Asked for the login page, the marketplace showed another page of its own:
      // it still knows the session.
      Adres();
      return;
    }
    // ... and the page's form must send them there too.
    if (action && !IsMarketplaceHttps(*action, host_)) {
      RetryAfterWait(Because(TroubleKind::LoginFormElsewhere));
      return;
    }
    FillLoginField(element::kUserName, RunField::User);
    FillLoginField(element::kPassword, RunField::Password);
    // The page's scripts may move the form while it is being filled in: the target
    // is checked again in the very call that submits.
    if (!browser_.SubmitFormTo(element::kLoginForm, LoginUrl(host_))) {
      RetryAfterWait(Because(TroubleKind::LoginFormElsewhere));
      return;
    }
  } catch (const PageError& e) {
    // Not the login form as we know it (a maintenance page, a page that changed
    // under us): nothing has been sent; the login page is opened again later.
    RetryAfterWait(Because(TroubleKind::LoginPageUnusable, e.what()));
    return;
  }
  Enter(Phase::LoggingIn);
  Tell(run_event::CredentialsSent{});
}

void Cycle::FillLoginField(std::string_view id, RunField field) {
  // A page call lets other pages finish meanwhile: the page may no longer be the
  // one that was checked.
  if (!IsMarketplaceHttps(browser_.LocationURL(), host_)) {
    throw PageError(std::string(BrowserPort::kPageChanged));
  }
  browser_.SetElementValue(id, Field(field));
}

void Cycle::Adres() {
  if (RetriedAfterPageFailure(TroubleKind::PageNotOpened)) {
    return;
  }
  // The login page again, right after the credentials went: they were refused
  // (a wrong password, a locked account). Sending them again would not help and
  // may lock the account.
  if (IsLoginPage(browser_.LocationURL(), host_)) {
    // Logging in again, the credentials had opened this run: the page may ask for
    // more than them.
    StopFor(login_ == LoginKind::Renewal ? StopReason::LoginPageBack : StopReason::LoginRefused);
    return;
  }
  Tell(run_event::LoggedIn{std::exchange(login_, LoginKind::First) == LoginKind::Renewal});
  Enter(Phase::ProductPage);
  browser_.Navigate(Field(RunField::Address));
}

bool Cycle::LeftTheProduct(const std::string& url) {
  // A product address that now leads elsewhere (a relisted item, a similar one):
  // only the product the user named is bid on.
  if (IsProductPage(url, Field(RunField::Address))) {
    return false;
  }
  RetryAfterWait(Because(TroubleKind::NotTheProduct, url));
  return true;
}

void Cycle::Teklif() {
  Tell(run_event::CheckingBid{});
  if (RetriedAfterPageFailure(TroubleKind::PageNotOpened)) {
    return;
  }
  const std::string location = browser_.LocationURL();
  if (IsLoginPage(location, host_)) {
    // The marketplace ended the session and shows its login page instead.
    RenewSession();
    return;
  }
  if (LeftTheProduct(location)) {
    return;
  }
  const std::string limit = Field(RunField::Limit);
  PriceJudgement judgement;
  try {
    judgement = JudgePage(limit, browser_);
  } catch (const PageError& e) {
    // A page that cannot be read: never a bid, and it may be whole after the wait.
    RetryAfterWait(Because(TroubleKind::PageUnreadable, e.what()));
    return;
  }
  Tell(run_event::PriceRead{judgement.price, limit, judgement.verdict});
  // Other pages may finish while the page is read: what was read must have been
  // the product's.
  const std::string read_at = browser_.LocationURL();
  if (LeftTheProduct(read_at)) {
    return;
  }
  if (judgement.verdict == PriceVerdict::LimitPassed) {
    StopFor(StopReason::LimitReached);
    return;
  }
  if (judgement.verdict != PriceVerdict::Bid) {
    RetryAfterWait({TroubleKind::Price, {}, 0, judgement, {}});
    return;
  }
  PressResult press;
  try {
    press = browser_.PressSubmitControl(element::kPlaceBid, {read_at, LoginUrl(host_), judgement.document_mark});
  } catch (const PageError& e) {
    RetryAfterWait(Because(TroubleKind::BidNotPressed, e.what()));
    return;
  }
  switch (press.outcome) {
    case PressOutcome::Pressed:
      Enter(Phase::Confirmation);
      pending_bid_ = {judgement.price, limit};
      Tell(pending_bid_);
      session_.ControlFound();
      rounds_without_control_ = 0;
      return;
    case PressOutcome::Missing:
      // Usually the page has no bid control yet: look again after the wait, or as
      // soon as the page comes again.
      Enter(Phase::WaitingForBidControl);
      Tell(run_event::BidControlMissing{Field(RunField::Wait), ++rounds_without_control_});
      RoundFailed(Because(TroubleKind::NoBidControl));
      // Or the session is gone without the marketplace saying so.
      if (session_.ControlMissing(rounds_without_control_)) {
        RenewSession();
      }
      return;
    default:
      // Which control is the marketplace's, or where it sends, cannot be told:
      // nothing is pressed.
      RetryAfterWait({TroubleKind::BidControlUnclear, {}, 0, {}, press});
      return;
  }
}

void Cycle::RenewSession() {
  Tell(run_event::SessionEnded{});
  login_ = LoginKind::Renewal;
  Enter(Phase::LoginPage);
  if (IsLoginPage(browser_.LocationURL(), host_)) {
    // The marketplace shows its login page already.
    Login();
  } else {
    browser_.Navigate(LoginUrl(host_));
  }
}

void Cycle::Onay() {
  Tell(run_event::ConfirmationPage{});
  if (RetriedAfterPageFailure(TroubleKind::BidNotConfirmed)) {
    return;
  }
  // The confirmation page is the marketplace's own answer to the bid: a page a
  // script put in its place (another listing's, with a control of its own) or
  // another site's could confirm anything.
  const std::string location = browser_.LocationURL();
  if (!browser_.AnswersAForm() || !IsMarketplaceHttps(location, host_)) {
    RetryAfterWait(Because(TroubleKind::NotTheBidsAnswer, location));
    return;
  }
  std::optional<Trouble> trouble;
  try {
    // The confirmation page usually shows no price; whatever page came in its
    // place, it is judged as the product page was before anything is pressed.
    const std::string limit = Field(RunField::Limit);
    const PriceJudgement judgement = JudgePage(limit, browser_);
    Tell(run_event::PriceRead{judgement.price, limit, judgement.verdict});
    switch (judgement.verdict) {
      case PriceVerdict::LimitPassed:
        StopFor(StopReason::LimitReached);
        return;
      case PriceVerdict::NotChecked:
      case PriceVerdict::Unclear:
        trouble = Trouble{TroubleKind::Price, {}, 0, judgement, {}};
        break;
      case PriceVerdict::NoPrice:
      case PriceVerdict::Bid:
        trouble = Confirm(location, judgement.document_mark);
        break;
    }
  } catch (const std::exception& e) {
    trouble = Because(TroubleKind::BidNotConfirmed, e.what());
  }
  if (!trouble) {
    return;
  }
  // The bid was not taken as it should have been: nothing is pressed again here,
  // and the next round reads the product page's price before pressing anything.
  RetryAfterWait(*trouble);
}

std::optional<Trouble> Cycle::Confirm(const std::string& page, const std::string& document_mark) {
  const PressResult press = browser_.PressSubmitControl(element::kPlaceBid, {page, LoginUrl(host_), document_mark});
  switch (press.outcome) {
    case PressOutcome::Pressed:
      Enter(Phase::AfterConfirmation);
      return std::nullopt;
    case PressOutcome::Missing:
      return Because(TroubleKind::ConfirmControlMissing);
    default:
      return Trouble{TroubleKind::ConfirmControlUnclear, {}, 0, {}, press};
  }
}

void Cycle::OnaySonu() {
  // The wait runs from here; the product page that now loads is not looked at (a
  // failure is the committed page's, which the navigation just started keeps).
  browser_.Navigate(Field(RunField::Address));
  if (RetriedAfterPageFailure(TroubleKind::BidNotConfirmed)) {
    return;
  }
  Enter(Phase::Waiting);
  Tell(run_event::BidConfirmed{Field(RunField::Wait), pending_bid_.price, pending_bid_.limit});
  if (trouble_.Bid()) {
    Tell(run_event::BiddingAgain{});
  }
}

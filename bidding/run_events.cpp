/*
 * Turns the cycle's run events into the texts a user reads: the status line, the lines of the
 * record and the notices for a user who is away. StatusLineOf has an answer for each kind of
 * event, and RecordLineOf falls back on it wherever it has no wording of its own. Troubles are
 * worded by TroubleText for all three, so the same trouble reads alike everywhere. An empty
 * optional means that the event has nothing to say in that place. Only StatusLine keeps state from
 * one event to the next.
 */
#include "bidding/run_events.h"

#include "bidding/decimal.h"
#include "bidding/retry_policy.h"
#include "bidding/status_texts.h"
#include "browser/marketplace.h"
#include "core/text_excerpt.h"

namespace {

// Joins several lambdas into one visitor. As none of those used below is generic, std::visit does
// not compile when an event type has no lambda that accepts it, so a new event has to be given an
// answer here.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
// Not every compiler deduces an aggregate's template arguments yet.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// "' 125,50', limit '200'": as the page shows the price, as the field holds the limit.
std::string PriceAndLimit(std::string_view price, std::string_view limit) {
  return QuotedExcerpt(price) + ", limit " + QuotedExcerpt(limit);
}

// "Sayfa açılamadı (HTTP 503)": what went wrong, and the reason when there is one.
std::string WithReason(std::string_view what, std::string_view reason) {
  return std::string(what) + (reason.empty() ? "" : " (" + std::string(reason) + ")");
}

std::string_view TrimSpaces(std::string_view text) {
  const auto begin = text.find_first_not_of(' ');
  // A text of spaces only has no first character to start from, and substr would throw on npos.
  // For " 300,00 " the first kept index is 1 and the last 6, which gives a length of 6.
  return begin == std::string_view::npos ? std::string_view{}
                                         : text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

// Why the price rule kept the round from bidding: "Fiyat belirsiz: sayfada 300,00 TL de var".
std::string PriceText(const PriceJudgement& judgement) {
  switch (judgement.verdict) {
    case PriceVerdict::NotChecked:
      return WithReason(status::kPriceNotChecked,
                        QuotedExcerpt(judgement.offending) + std::string(status::kNotANumber));
    case PriceVerdict::Unclear:
      // The verdict alone does not tell which wording fits, so the text is parsed again. One that
      // is no number is quoted as it stands; a number such as " 300,00 " is trimmed and put into
      // the sentence as an amount.
      if (!TryParseDecimal(judgement.offending)) {
        return std::string(status::kUnclearPrice) + QuotedExcerpt(judgement.offending) +
               std::string(status::kUnclearTextEnd);
      }
      return std::string(status::kUnclearPrice) + Excerpt(TrimSpaces(judgement.offending)) +
             std::string(status::kUnclearPriceEnd);
    // Listed instead of covered by a default, so that a compiler that checks switches can point
    // out a verdict added later. These share the text for a missing price.
    case PriceVerdict::NoPrice:
    case PriceVerdict::Bid:
    case PriceVerdict::LimitPassed:
      break;
  }
  return std::string(status::kNoPrice);
}

// Why the press rule refused a control: "sayfada 2 tane var".
std::string PressText(const PressResult& press) {
  // The meaning of `detail` follows the outcome: it is worded as the number of controls found, as
  // what the element is, or as the address the form goes to. Missing and Pressed give an empty
  // text; troubles about a missing control have kinds of their own in TroubleText.
  switch (press.outcome) {
    case PressOutcome::PageChanged:
      return "sayfa değişti";
    case PressOutcome::Several:
      return "sayfada " + Excerpt(press.detail) + " tane var";
    case PressOutcome::NotASubmitControl:
      return "form gönderen bir düğme değil (" + Excerpt(press.detail) + ")";
    case PressOutcome::OutsideItsForm:
      return "formun dışından bağlanan öğe var";
    case PressOutcome::SubmitsElsewhere:
      return "başka bir adrese gönderiyor (" + Excerpt(press.detail) + ")";
    case PressOutcome::Missing:
    case PressOutcome::Pressed:
      break;
  }
  return {};
}

// Serves both the status line and the notice. The text for a stop by the user only reaches the
// status line and the record, as NoticeOf returns before asking for it.
std::string StopText(StopReason reason) {
  switch (reason) {
    case StopReason::User:
      return std::string(status::kReady);
    case StopReason::LimitReached:
      return std::string(status::kLimitReached);
    case StopReason::LoginRefused:
      return std::string(status::kLoginRefused);
    case StopReason::LoginPageBack:
      return std::string(status::kLoginPageBack);
  }
  return {};
}

}  // namespace

std::string TroubleText(const Trouble& trouble) {
  // Lateness takes the place of the detail: with `late_seconds` at 30 the reason speaks of 30
  // seconds and `detail` is not used, while 0 means the page was not late.
  const std::string reason = trouble.late_seconds > 0 ? status::NotLoadedWithin(trouble.late_seconds) : trouble.detail;
  switch (trouble.kind) {
    case TroubleKind::PageNotOpened:
      return WithReason(status::kPageNotOpened, reason);
    case TroubleKind::BidPressLedNowhere:
      return WithReason(status::kBidPressLedNowhere, reason);
    case TroubleKind::ConfirmPressLedNowhere:
      return WithReason(status::kConfirmPressLedNowhere, reason);
    case TroubleKind::BidNotConfirmed:
      return WithReason(status::kBidNotConfirmed, reason);
    // Ignores the reason and names the id of the element that was looked for, under the same
    // heading as BidNotConfirmed.
    case TroubleKind::ConfirmControlMissing:
      return WithReason(status::kBidNotConfirmed,
                        "Sayfada \"" + std::string(element::kPlaceBid) + "\" kimlikli öğe yok");
    case TroubleKind::LoginPageUnusable:
      return WithReason(status::kLoginPageUnusable, reason);
    case TroubleKind::LoginFormElsewhere:
      return std::string(status::kLoginFormElsewhere);
    case TroubleKind::PageUnreadable:
      return WithReason(status::kPriceNotChecked, reason);
    case TroubleKind::Price:
      return PriceText(trouble.price);
    case TroubleKind::NotTheProduct:
      return WithReason(status::kNotTheProduct, Excerpt(reason));
    case TroubleKind::BidNotPressed:
      return WithReason(status::kBidNotPressed, reason);
    case TroubleKind::BidControlUnclear:
      return std::string(status::kBidControlUnclear) + PressText(trouble.press);
    case TroubleKind::ConfirmControlUnclear:
      return std::string(status::kConfirmControlUnclear) + PressText(trouble.press);
    case TroubleKind::NotTheBidsAnswer:
      return WithReason(status::kNotTheBidsAnswer, Excerpt(reason));
    case TroubleKind::NoBidControl:
      return std::string(status::kNoBidControl);
  }
  return {};
}

std::optional<std::string> StatusLineOf(const RunEvent& event) {
  using namespace run_event;
  using Line = std::optional<std::string>;
  // Each lambda states its return type because std::visit needs the same one from all of them, and
  // the bodies return nullopt, strings and the results of other functions.
  return std::visit(
      Overloaded{
          [](const Started&) -> Line { return std::nullopt; },
          [](const LoginPageOpening&) -> Line { return std::string(status::kOpeningLogin); },
          [](const CredentialsSent&) -> Line { return std::string(status::kLoggingIn); },
          [](const LoggedIn& e) -> Line {
            return std::string(e.session_renewed ? status::kSessionRenewed : status::kOpeningProduct);
          },
          [](const ProductPageReloading&) -> Line { return std::string(status::kReloading); },
          [](const CheckingBid&) -> Line { return std::string(status::kCheckingBid); },
          [](const PriceRead&) -> Line { return std::nullopt; },
          [](const BidPlaced&) -> Line { return std::string(status::kBidding); },
          [](const ConfirmationPage&) -> Line { return std::string(status::kConfirming); },
          [](const BidConfirmed& e) -> Line { return status::Waiting(e.wait); },
          [](const BidControlMissing& e) -> Line {
            // With a threshold of 3, the first and second round in a row without a control show
            // the plain wait; from the third on the line says that there is none yet.
            return e.rounds_in_a_row < retry_policy::kRoundsWithoutControl
                       ? status::Waiting(e.wait)
                       : status::WaitingAfter(status::kNoBidControlYet, e.wait);
          },
          [](const RetryScheduled& e) -> Line { return status::WaitingAfter(TroubleText(e.trouble), e.wait); },
          [](const SessionEnded&) -> Line { return std::string(status::kRenewingSession); },
          [](const Resumed& e) -> Line { return status::AwayFor(e.away_seconds); },
          [](const NotBidding&) -> Line { return std::nullopt; },
          [](const BiddingAgain&) -> Line { return std::nullopt; },
          [](const Stopped& e) -> Line { return StopText(e.reason); },
      },
      event);
}

std::optional<std::string> StatusLine::After(const RunEvent& event) {
  using namespace run_event;
  // Keeps the line of a Resumed event readable: the opening of a page that comes after it would
  // otherwise replace it at once. The hold covers these two events only, so the next one with a
  // line of its own, such as CheckingBid, is shown and ends it.
  if (held_ &&
      (std::holds_alternative<LoginPageOpening>(event) || std::holds_alternative<ProductPageReloading>(event))) {
    return std::nullopt;
  }
  auto line = StatusLineOf(event);
  // An event without a line leaves the display as it is, so it must not end the hold either: after
  // Resumed, a Started or NotBidding changes nothing.
  if (line) {
    held_ = std::holds_alternative<Resumed>(event);
  }
  return line;
}

std::optional<std::string> RecordLineOf(const RunEvent& event) {
  using namespace run_event;
  using Line = std::optional<std::string>;
  // The steps of a round that goes as it should: its bid is its line.
  if (std::holds_alternative<ProductPageReloading>(event) || std::holds_alternative<CheckingBid>(event) ||
      std::holds_alternative<BidPlaced>(event) || std::holds_alternative<ConfirmationPage>(event)) {
    return std::nullopt;
  }
  // Worded here because the status line for this event speaks only of the wait, while the record
  // needs the price and the limit the bid was made under.
  if (const auto* bid = std::get_if<BidConfirmed>(&event)) {
    return std::string(status::kBidMade) + std::string(status::kBidPrice) + PriceAndLimit(bid->price, bid->limit);
  }
  // What remains after the test below is a price that was read but not bid on, for instance one
  // above the limit. It is recorded with the limit that applied to it.
  if (const auto* read = std::get_if<PriceRead>(&event)) {
    // A price the round bid on is in the bid's line; a page without one says so on
    // the status line.
    if (read->price.empty() || read->verdict == PriceVerdict::Bid) {
      return Line();
    }
    return std::string(status::kPriceRead) + PriceAndLimit(read->price, read->limit);
  }
  // Asks StatusLineOf and not StatusLine, so the hold has no effect on the record: a
  // LoginPageOpening after Resumed is still written down.
  return StatusLineOf(event);
}

// Speaks for three events only. NotBidding and BiddingAgain have no status line and so no line in
// the record, which makes this the one place here that words them; a stop gets the same text as on
// the status line.
std::optional<std::string> NoticeOf(const RunEvent& event) {
  if (const auto* stopped = std::get_if<run_event::Stopped>(&event)) {
    // The user who pressed "Durdur" is not away.
    if (stopped->reason == StopReason::User) {
      return std::nullopt;
    }
    return StopText(stopped->reason);
  }
  if (const auto* not_bidding = std::get_if<run_event::NotBidding>(&event)) {
    return std::string(status::kNotBiddingPrefix) + TroubleText(not_bidding->trouble);
  }
  if (std::holds_alternative<run_event::BiddingAgain>(event)) {
    return std::string(status::kBiddingAgain);
  }
  return std::nullopt;
}

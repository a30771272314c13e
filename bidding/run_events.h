#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "bidding/price_limit.h"
#include "bidding/trouble.h"

// What a run did, told by the cycle as it happens: one event for each thing the
// user may want to know. The status line, the record of runs, the notifications
// for a user who is away and the benchmark are listeners; none of them learns
// anything from another's texts.

// The page a round opens again after a trouble, once the wait is over.
enum class RetryPage {
  Login,    // the credentials have not gone yet
  Product,  // after the login: the product page
};

// Why a run ended.
enum class StopReason {
  User,           // "Durdur"
  LimitReached,   // the highest bid passed the limit
  LoginRefused,   // the login page came back right after the credentials went
  LoginPageBack,  // ... when logging in again during a run, which they had opened
};

namespace run_event {
// "Başlat": a run begins.
struct Started {};
struct LoginPageOpening {};
struct CredentialsSent {};
// The page after the login came: the product page is asked for.
struct LoggedIn {
  bool session_renewed = false;
};
struct ProductPageReloading {};
struct CheckingBid {};
// The highest bid a round read (as the page shows it), against the limit field's text.
struct PriceRead {
  std::string price;
  std::string limit;
  PriceVerdict verdict = PriceVerdict::NoPrice;
};
// The bid control was pressed on a page whose highest bid, read as shown, was
// within the limit field's text. Not yet a bid: the marketplace may not take it.
struct BidPlaced {
  std::string price;
  std::string limit;
};
struct ConfirmationPage {};
// The confirmation was pressed and the marketplace answered it: the bid placed on
// `price` went through. The wait (the wait field's text) counts.
struct BidConfirmed {
  std::string wait;
  std::string price;
  std::string limit;
};
// The product page has no bid control (yet): the wait counts. How many rounds in
// a row have found none.
struct BidControlMissing {
  std::string wait;
  int rounds_in_a_row = 1;
};
// A round could not go on: why, how long the wait is (the wait field's text, or
// the seconds the site asked for), and what comes after it.
struct RetryScheduled {
  Trouble trouble;
  std::string wait;
  RetryPage page = RetryPage::Product;
};
// The marketplace no longer knows the session: the cycle logs in again.
struct SessionEnded {};
// The program did not run for a while (the computer slept, the process was
// paused): the round starts again at once.
struct Resumed {
  std::uint64_t away_seconds = 0;
};
// Rounds in a row have not bid (RoundTrouble), the last for this trouble.
struct NotBidding {
  Trouble trouble;
};
// A bid went through after NotBidding.
struct BiddingAgain {};
struct Stopped {
  StopReason reason = StopReason::User;
};
}  // namespace run_event

using RunEvent =
    std::variant<run_event::Started, run_event::LoginPageOpening, run_event::CredentialsSent, run_event::LoggedIn,
                 run_event::ProductPageReloading, run_event::CheckingBid, run_event::PriceRead, run_event::BidPlaced,
                 run_event::ConfirmationPage, run_event::BidConfirmed, run_event::BidControlMissing,
                 run_event::RetryScheduled, run_event::SessionEnded, run_event::Resumed, run_event::NotBidding,
                 run_event::BiddingAgain, run_event::Stopped>;

using RunListener = std::function<void(const RunEvent& event)>;

// The trouble as the status line says it: "Sayfa açılamadı (HTTP 503)".
[[nodiscard]] std::string TroubleText(const Trouble& trouble);

// What the status line shows for the event, if anything.
[[nodiscard]] std::optional<std::string> StatusLineOf(const RunEvent& event);

// The status line as run events change it: each status replaces the last, but a
// text the user must see (a pause, a note the window holds) is not replaced by the
// opening of the page it leads to; it gives way once that page has come.
class StatusLine {
 public:
  // The text the line shows from now on, or nothing when it stays as it is.
  [[nodiscard]] std::optional<std::string> After(const RunEvent& event);
  // The line shows a note that must stay like a pause.
  void Hold() { held_ = true; }

 private:
  bool held_ = false;
};

// The record of runs' line for the event. A healthy round is one line, its bid
// once confirmed, with the price it was placed on ("Teklif verildi: fiyat ' 125,50',
// limit '200'"); the steps around it that go as they should are not recorded. Every
// trouble, stop, login and pause is, in full, as the status line says it, and so
// is a price that kept a round from bidding ("Fiyat ' 250,00', limit '200'").
[[nodiscard]] std::optional<std::string> RecordLineOf(const RunEvent& event);

// What a user who is away is told of the event, if anything: a run that ended by
// itself, rounds that have not bid for a while, and bids going through again.
[[nodiscard]] std::optional<std::string> NoticeOf(const RunEvent& event);

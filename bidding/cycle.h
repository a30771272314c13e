#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bidding/cycle_window.h"
#include "bidding/phase.h"
#include "bidding/retry_policy.h"
#include "bidding/round_trouble.h"
#include "bidding/run_events.h"
#include "bidding/session_watch.h"
#include "bidding/step.h"
#include "bidding/trouble.h"
#include "browser/browser_port.h"

// The bidding cycle: logs in, reads the highest bid, bids and confirms while the
// bid stays within the limit, waits, reloads, again, until the limit or the user
// ends the run. It works the marketplace's pages through the browser port and
// tells what it does through run events; the window delivers its inputs one at a
// time (CycleEvents).
class Cycle {
 public:
  // `marketplace_host` is the authority the cycle logs in to and out of.
  Cycle(std::string marketplace_host, BrowserPort& browser, CycleWindow& window);
  Cycle(const Cycle&) = delete;
  Cycle& operator=(const Cycle&) = delete;

  void Listen(RunListener listener) { listeners_.push_back(std::move(listener)); }

  // The inputs. Each throws what the browser throws that the cycle does not handle.
  // The start/stop button: starts a run, or ends the one that is on.
  void StartOrStop();
  // The browser has finished a page.
  void PageFinished();
  // The wait is over.
  void WaitOver();
  // The page the phase waits for has not finished within `bound_ms`.
  void PageDeadlinePassed(std::uint32_t bound_ms);
  // The program did not run for `away_seconds` (the computer slept, the process
  // was paused): whatever the phase waited for, the round starts again at once,
  // with the page kRetryAfterTrouble names; nothing is sent again.
  void Resumed(std::uint64_t away_seconds);

  // The steps, each run on the page that finishes in its phase (StepOf).
  void Login();
  void Adres();
  void Teklif();
  void Onay();
  void OnaySonu();

  [[nodiscard]] Phase CurrentPhase() const { return phase_; }
  [[nodiscard]] Step ArmedStep() const { return StepOf(phase_); }
  [[nodiscard]] bool Running() const { return phase_ != Phase::Idle; }

 private:
  enum class LoginKind { First, Renewal };

  void Enter(Phase phase);
  void Tell(const RunEvent& event) const;
  void OpenLoginPage();
  void ReloadProductPage();
  void RenewSession();
  // Ends the run without a word: timer off, loading stopped, logout, "Başlat".
  void EndRun();
  // Ends the run and says why.
  void StopFor(StopReason reason);
  // A round that could not go on: says why, and waits (kRetryAfterTrouble): as
  // long as the wait field says, or as long as the site `asked` when that is
  // longer (at most retry_policy::kLongestRetryAfter).
  void RetryAfterWait(Trouble trouble, std::optional<std::uint64_t> asked = {});
  // Whether the finished page is not what the site serves (an error answer, the
  // engine's error page): then a trouble of `kind`, for the browser's reason, and
  // the wait. Each step asks first, in its place in the step.
  [[nodiscard]] bool RetriedAfterPageFailure(TroubleKind kind);
  // Opens, now, the page a trouble in this phase opens after the wait.
  void OpenRetryPage(RetryPage page);
  void RoundFailed(const Trouble& trouble);
  // Writes a credential into the login page, once more making sure it is the
  // marketplace's https page. Throws PageError when it is not.
  void FillLoginField(std::string_view id, RunField field);
  // Presses the confirmation on `page`, the document read as `document_mark` when
  // it was read; says why not when it did not.
  [[nodiscard]] std::optional<Trouble> Confirm(const std::string& page, const std::string& document_mark);
  // True, after saying so and waiting, when `url` is not the product page.
  [[nodiscard]] bool LeftTheProduct(const std::string& url);
  void StopBrowser();
  // Starts the page deadline anew while a page is waited for, stops it otherwise.
  void WatchForThePage();
  [[nodiscard]] std::string Field(RunField field) const { return window_.FieldText(field); }

  std::string host_;
  BrowserPort& browser_;
  CycleWindow& window_;
  std::vector<RunListener> listeners_;
  Phase phase_ = Phase::Idle;
  LoginKind login_ = LoginKind::First;
  RoundTrouble trouble_;
  SessionWatch session_;
  int rounds_without_control_ = 0;
  // The bid pressed this round, until the marketplace has answered its confirmation.
  run_event::BidPlaced pending_bid_;
};

#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "bidding/cycle.h"
#include "bidding/cycle_events.h"
#include "bidding/cycle_window.h"
#include "bidding/run_events.h"
#include "core/error_text.h"
#include "tests/bidding/fake_browser_port.h"
#include "tests/bidding/fake_pages.h"

// A timer as the window's: enabling an enabled timer does not restart it, and an
// end of the wait reported for one run no longer applies once it has been stopped.
struct FakeTimer {
  bool enabled = false;
  std::uint64_t run = 0;

  void SetEnabled(bool on) {
    if (on && !enabled) {
      ++run;
    }
    enabled = on;
  }
};

// The window's side of the cycle: its fields, its two timers and its button.
class FakeCycleWindow final : public CycleWindow {
 public:
  explicit FakeCycleWindow(CycleEvents& events) : events_(events) {}

  std::map<RunField, std::string> fields = {{RunField::Address, kProduct},
                                            {RunField::Limit, "200"},
                                            {RunField::Wait, "10"},
                                            {RunField::User, "ayşe"},
                                            {RunField::Password, "gizli\"şifre"}};
  FakeTimer wait;
  // The wait field's wait, and how long the wait now counting was made to last.
  std::uint64_t wait_seconds = 10;
  std::optional<std::uint64_t> lengthened_to;
  FakeTimer deadline;
  std::string caption = "Başlat";

  std::string FieldText(RunField field) const override { return fields.at(field); }
  void SetWaitCounting(bool counting) override {
    if (!counting || !wait.enabled) {
      lengthened_to.reset();
    }
    wait.SetEnabled(counting);
  }
  bool LengthenWait(std::uint64_t seconds) override {
    if (seconds <= wait_seconds) {
      return false;
    }
    lengthened_to = seconds;
    return true;
  }
  void SetPageDeadline(bool counting) override {
    deadline.SetEnabled(false);
    deadline.SetEnabled(counting);
  }
  void ShowRunning(bool running) override { caption = running ? "Durdur" : "Başlat"; }
  void LoadingStopped() override { events_.LoadingStopped(); }

 private:
  CycleEvents& events_;
};

// The cycle over a fake browser and a fake window, its inputs delivered as the
// window delivers them (CycleEvents): one at a time, stale ones dropped. What it
// tells is collected: the status line, the record of runs, the notices.
class CycleTest : public testing::Test {
 protected:
  static constexpr const char* kHost = kFakeHost;
  using Calls = std::vector<std::string>;

  CycleTest() {
    cycle.Listen([this](const RunEvent& event) {
      run_events.push_back(event);
      if (const auto line = StatusLineOf(event)) {
        status_line = *line;
      }
      if (const auto line = RecordLineOf(event)) {
        record.push_back(*line);
      }
      if (const auto notice = NoticeOf(event)) {
        notices.push_back(*notice);
      }
    });
    browser->SetOnDocumentComplete(
        [this](const std::string&) { events.PostPageComplete([this] { cycle.PageFinished(); }); });
  }

  void ClickButton() {
    events.Post([this] { cycle.StartOrStop(); });
  }
  // The wait ends: its countdown has run out (the timer stays on, as a periodic one does).
  void ElapseWait() {
    Elapse(window.wait, [this] { cycle.WaitOver(); });
  }
  void ElapseDeadline() {
    Elapse(window.deadline, [this] { cycle.PageDeadlinePassed(30'000); });
  }
  void Put(RunField field, std::string text) { window.fields[field] = std::move(text); }

  Calls TakeCalls() { return std::exchange(browser->calls, {}); }
  const std::string& Status() const { return status_line; }
  const std::string& Caption() const { return window.caption; }

  // Start, log in, and open the product page, which is now loading.
  void StartAndLogIn() {
    ClickButton();
    LogIn();
    ASSERT_EQ(cycle.CurrentPhase(), Phase::ProductPage);
    TakeCalls();
  }

  // Log in on the login page just asked for; the product page is then asked for.
  void LogIn() {
    browser->Complete(kLogin, kLoginForm);
    browser->Complete("https://pazar.example/hesabim.php");
  }

  // On the product page: bid, confirm, and wait with the product page loading.
  void BidOneRound() {
    browser->Complete(kProduct, {kPlaceBid}, kPriceText);
    browser->Complete("https://pazar.example/teklif_onay.php", {kPlaceBid});
    browser->Complete("https://pazar.example/teklif_sonuc.php");
  }

  // Logged in, on a product page without a bid control: the cycle waits with the
  // timer on and the product step armed.
  void WaitWithoutABidControl(const std::string& page_text = kPriceText) {
    StartAndLogIn();
    browser->Complete(kProduct, {}, page_text);
    ASSERT_EQ(cycle.CurrentPhase(), Phase::WaitingForBidControl);
    TakeCalls();
  }

  static inline const std::string kPriceText = "Antika saat\nEn Yüksek Teklif Sahibi: 125,50 TL\nSüre: 2 gün";

  FakeBrowserPort port;
  FakeBrowserPort* const browser = &port;
  std::vector<std::string> errors;
  CycleEvents events{[this](const std::exception_ptr& error) { errors.push_back(ErrorBoxText(error)); }};
  FakeCycleWindow window{events};
  Cycle cycle{kHost, port, window};
  std::vector<RunEvent> run_events;
  std::string status_line;
  std::vector<std::string> record;
  std::vector<std::string> notices;

 private:
  void Elapse(const FakeTimer& timer, std::function<void()> input) {
    if (timer.enabled) {
      events.Post(std::move(input), [&timer, run = timer.run] { return timer.enabled && timer.run == run; });
    }
  }
};

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <memory>

// Keeps the computer awake while a run is on, and says when it has woken from a
// sleep that came all the same. On Debian: logind's inhibitor lock ("sleep:idle",
// mode "block", who "Velmora", why naming the product) taken on the system bus
// and held as the file descriptor logind hands out until it is released, and
// logind's PrepareForSleep signal. On Windows: the thread's execution state
// (ES_SYSTEM_REQUIRED, kept until released), and the resume that the system
// broadcasts to top-level windows (WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC),
// received by a hidden window of its own.
//
// Used from the thread that runs the main loop: the wake is delivered there.
class SleepInhibitor {
 public:
  // Said once, on the status line and in the record, when sleep cannot be held
  // off; the run goes on.
  static constexpr std::string_view kNoLogind = "Bilgisayar uykuya geçebilir: logind'e ulaşılamadı";
  static constexpr std::string_view kRefused = "Bilgisayar uykuya geçebilir: logind uykuyu engellemeye izin vermedi";
  static constexpr std::string_view kWindowsRefused =
      "Bilgisayar uykuya geçebilir: Windows uykuyu engellemeye izin vermedi";

  // `on_wake` runs each time the system has woken from sleep (PrepareForSleep
  // false, or the resume broadcast), held or not. On Debian connects to the system
  // bus; without one, Hold says so.
  explicit SleepInhibitor(std::function<void()> on_wake);
  SleepInhibitor(const SleepInhibitor&) = delete;
  SleepInhibitor& operator=(const SleepInhibitor&) = delete;
  ~SleepInhibitor();

  // Keeps the computer from sleeping, for bidding on `product` (its address),
  // until Release. Nothing when the lock is held (or was already), else the text
  // that says why not (kNoLogind, kRefused, kWindowsRefused) the first time it
  // happens; nothing again for the same reason. Waits for logind a few seconds at
  // most.
  [[nodiscard]] std::optional<std::string> Hold(std::string_view product);
  // Lets the computer sleep again; nothing when the lock is not held.
  void Release();
  [[nodiscard]] bool IsHeld() const;

 private:
  [[nodiscard]] std::optional<std::string> SayOnce(std::string_view why);

  // The system's own means of holding sleep off and hearing of the wake.
  struct System;

  std::function<void()> on_wake_;
  std::unique_ptr<System> system_;
  std::string last_said_;
};

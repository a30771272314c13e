#pragma once

#include <cstdint>
#include <string>

// The fields the cycle reads, each when it needs it: the user may change them
// while a run is on.
enum class RunField { Address, Limit, Wait, User, Password };

// The window as the cycle sees it: the fields, the two timers, the start/stop
// button and the browser's pending pages. The window shows what the cycle says
// through its run events (run_events.h).
class CycleWindow {
 public:
  CycleWindow() = default;
  CycleWindow(const CycleWindow&) = delete;
  CycleWindow& operator=(const CycleWindow&) = delete;
  virtual ~CycleWindow() = default;

  // The field's text as UTF-8, as it is now.
  [[nodiscard]] virtual std::string FieldText(RunField field) const = 0;
  // The wait between rounds: started (a countdown under way goes on) or stopped.
  virtual void SetWaitCounting(bool counting) = 0;
  // Makes the wait now counting last `seconds` from now, this once, when that is
  // longer than the wait field's. True when it does.
  virtual bool LengthenWait(std::uint64_t seconds) = 0;
  // How long a page is waited for: counted anew from now, or stopped.
  virtual void SetPageDeadline(bool counting) = 0;
  // The start/stop button: "Durdur" while a run is on, "Başlat" otherwise.
  virtual void ShowRunning(bool running) = 0;
  // The browser's loading has been stopped: pages that finished before and are
  // not handled yet no longer count.
  virtual void LoadingStopped() = 0;
};

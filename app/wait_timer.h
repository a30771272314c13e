#pragma once

#include <cstdint>
#include <functional>

#include <wx/timer.h>

// The wait between rounds: a periodic timer with an unsigned 32-bit interval in
// milliseconds. An interval of 0 never fires. Intervals beyond the toolkit's int
// range are counted down in pieces.
class WaitTimer {
 public:
  // `on_elapsed` is told which run of the timer (see Run) the countdown belonged to.
  explicit WaitTimer(std::function<void(std::uint64_t run)> on_elapsed);
  WaitTimer(const WaitTimer&) = delete;
  WaitTimer& operator=(const WaitTimer&) = delete;

  // Enabling an enabled timer changes nothing; it does not restart the countdown.
  void SetEnabled(bool enabled);
  [[nodiscard]] bool IsEnabled() const { return enabled_; }

  // Counts the times the timer has been enabled: an end of the wait that was
  // reported for one run no longer applies once the timer is stopped.
  [[nodiscard]] bool IsStillOnRun(std::uint64_t run) const { return enabled_ && run_ == run; }

  // A new interval restarts a running countdown; the same interval changes nothing.
  void SetInterval(std::uint32_t milliseconds);
  [[nodiscard]] std::uint32_t Interval() const { return interval_; }

  // True while a countdown is under way (enabled, with an interval above 0).
  [[nodiscard]] bool IsCounting() const { return ticker_.IsRunning(); }

  // The countdown under way lasts `milliseconds` from now instead, this once; the
  // next one counts the interval again. Nothing while the timer is off.
  void CountOnce(std::uint32_t milliseconds);

  // Does what the end of a countdown does. Tests call it rather than wait.
  void Elapse();

 private:
  class Ticker : public wxTimer {
   public:
    explicit Ticker(WaitTimer& owner) : owner_(owner) {}
    void Notify() override { owner_.OnTick(); }

   private:
    WaitTimer& owner_;
  };

  void Restart();
  void StartPiece();
  void OnTick();

  std::function<void(std::uint64_t)> on_elapsed_;
  Ticker ticker_{*this};
  bool enabled_ = false;
  std::uint64_t run_ = 0;
  std::uint32_t interval_ = 5000;
  std::uint32_t remaining_ = 0;
};

/*
 * Counts each wait down on a one-shot ticker: OnTick starts the next piece, or calls Elapse once
 * none remains.
 */
#include "app/wait_timer.h"

#include <algorithm>
#include <limits>

WaitTimer::WaitTimer(std::function<void(std::uint64_t)> on_elapsed) : on_elapsed_(std::move(on_elapsed)) {}

void WaitTimer::SetEnabled(bool enabled) {
  if (enabled != enabled_) {
    enabled_ = enabled;
    run_ += enabled ? 1 : 0;
    Restart();
  }
}

void WaitTimer::SetInterval(std::uint32_t milliseconds) {
  if (milliseconds != interval_) {
    interval_ = milliseconds;
    Restart();
  }
}

void WaitTimer::CountOnce(std::uint32_t milliseconds) {
  if (enabled_) {
    ticker_.Stop();
    remaining_ = milliseconds;
    StartPiece();
  }
}

void WaitTimer::Elapse() {
  // Restarted before the callback, so that stopping the timer or calling CountOnce from there acts
  // on the new countdown.
  Restart();
  on_elapsed_(run_);
}

void WaitTimer::Restart() {
  ticker_.Stop();
  if (enabled_ && interval_ > 0) {
    remaining_ = interval_;
    StartPiece();
  }
}

void WaitTimer::StartPiece() {
  // 3,000,000,000 ms runs as 2,147,483,647 and then 852,516,353.
  const std::uint32_t piece = std::min<std::uint32_t>(remaining_, std::numeric_limits<int>::max());
  remaining_ -= piece;
  ticker_.StartOnce(static_cast<int>(piece));
}

void WaitTimer::OnTick() {
  if (remaining_ > 0) {
    StartPiece();
  } else {
    Elapse();
  }
}

/*
 * Turns the gap between two readings into time away; both readers go through Beyond, which also
 * restarts the measurement, so no absence is counted twice.
 */
#include "core/away_watch.h"

AwayWatch::Clock AwayWatch::Beyond(Clock now) {
  const Clock gap = now - last_;
  last_ = now;
  return gap > pace_ ? gap - pace_ : Clock::zero();
}

std::optional<std::uint64_t> AwayWatch::Read(Clock now) {
  const Clock away = Beyond(now);
  // At a pace of 1 s, a gap of 16 s leaves exactly 15 s and still yields nothing.
  if (away <= kAwayAfter) {
    return std::nullopt;
  }
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::seconds>(away).count());
}

std::uint64_t AwayWatch::ReadAfterWake(Clock now) {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::seconds>(Beyond(now)).count());
}

#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

// Notices that the program has not run for a while: the computer slept, or the
// process was paused (SIGSTOP, a debugger). It is read at a steady pace on the
// boot-time clock, which goes on counting through a sleep; a reading that comes
// much later than the pace says the program was away in between.
class AwayWatch {
 public:
  using Clock = std::chrono::nanoseconds;  // since boot, sleeps included
  // Shorter absences are a busy machine, not worth a new round.
  static constexpr std::chrono::seconds kAwayAfter{15};

  // `pace`: how often Read is called while the program runs.
  AwayWatch(std::chrono::milliseconds pace, Clock now) : pace_(pace), last_(now) {}

  // The whole seconds the program was away since the last reading, when more than
  // kAwayAfter beyond the pace; nothing otherwise.
  [[nodiscard]] std::optional<std::uint64_t> Read(Clock now);

  // The same for a reading whose time is known to follow an absence (the system
  // says it has woken): any absence beyond the pace counts.
  [[nodiscard]] std::uint64_t ReadAfterWake(Clock now);

  // The boot-time clock now.
  [[nodiscard]] static Clock Now();

 private:
  [[nodiscard]] Clock Beyond(Clock now);

  std::chrono::milliseconds pace_;
  Clock last_;
};

/*
 * Passes a reason on only when it differs from the last one returned.
 */
#include "app/sleep_inhibitor.h"

std::optional<std::string> SleepInhibitor::SayOnce(std::string_view why) {
  if (why == last_said_) {
    return std::nullopt;
  }
  last_said_ = why;
  return last_said_;
}

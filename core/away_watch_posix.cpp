/*
 * Reads CLOCK_BOOTTIME, which unlike CLOCK_MONOTONIC on Linux also counts time spent suspended.
 */
#include "core/away_watch.h"

#include <time.h>

AwayWatch::Clock AwayWatch::Now() {
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

#include "core/away_watch.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Seconds = std::optional<std::uint64_t>;

TEST(AwayWatch, ALateReadingSaysHowLongTheProgramWasAway) {
  AwayWatch watch(5s, 100s);
  const struct {
    AwayWatch::Clock at;
    Seconds away;
  } readings[] = {
      {105s, {}},              // on pace
      {112s, {}},              // a busy machine: 2 s late
      {117s, {}},              //
      {137s, {}},              // 15 s late: still a busy machine
      {232s, 90},              // paused for 90 s
      {237s, {}},              // back on pace
      {237s + 3'600s, 3'595},  // slept for an hour
  };
  for (const auto& reading : readings) {
    EXPECT_EQ(watch.Read(reading.at), reading.away) << reading.at.count();
  }
}

TEST(AwayWatch, AfterAWakeAnyAbsenceCounts) {
  AwayWatch watch(5s, 100s);
  EXPECT_EQ(watch.ReadAfterWake(103s), 0u);
  EXPECT_EQ(watch.ReadAfterWake(115s), 7u);
  EXPECT_EQ(watch.Read(120s), Seconds());
}

// The system's clock, in the watch's unit: it keeps pace with the steady clock.
TEST(AwayWatch, TheClockCountsInItsUnit) {
  const auto steady_start = std::chrono::steady_clock::now();
  const AwayWatch::Clock start = AwayWatch::Now();
  // Until the watch's clock has counted a quarter of a second, within a generous bound.
  while (AwayWatch::Now() - start < 250ms && std::chrono::steady_clock::now() - steady_start < 10s) {
    std::this_thread::yield();
  }
  const auto steady_passed = std::chrono::steady_clock::now() - steady_start;
  // Its steps may be up to 16 ms long.
  EXPECT_GE(steady_passed, 250ms - 20ms);
  EXPECT_LT(steady_passed, 10s);
}

}  // namespace

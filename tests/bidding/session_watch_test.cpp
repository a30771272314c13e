#include "bidding/session_watch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// What ControlMissing answers for each round in a row without a bid control, the
// rounds counted from the last with one.
std::vector<bool> Misses(SessionWatch& watch, int rounds) {
  std::vector<bool> answers;
  for (int round = 1; round <= rounds; ++round) {
    answers.push_back(watch.ControlMissing(round));
  }
  return answers;
}

TEST(SessionWatch, LogsInAgainOnceOnTheThirdRoundWithoutTheControlItHadBefore) {
  SessionWatch watch;
  watch.ControlFound();
  EXPECT_EQ(Misses(watch, 6), (std::vector<bool>{false, false, true, false, false, false}));
  // The control came back: a later stretch without it may mean a lost session again.
  watch.ControlFound();
  EXPECT_EQ(Misses(watch, 3), (std::vector<bool>{false, false, true}));
}

TEST(SessionWatch, APageThatNeverHadTheControlIsNoLostSession) {
  SessionWatch watch;
  EXPECT_EQ(Misses(watch, 5), std::vector<bool>(5, false));
  watch.ControlFound();
  watch.Reset();
  EXPECT_EQ(Misses(watch, 5), std::vector<bool>(5, false));
}

TEST(SessionWatch, ARoundWithTheControlLetsALaterStretchLogInAgain) {
  SessionWatch watch;
  watch.ControlFound();
  EXPECT_EQ(Misses(watch, 4), (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(Misses(watch, 4), std::vector<bool>(4, false));
  watch.ControlFound();
  EXPECT_EQ(Misses(watch, 3), (std::vector<bool>{false, false, true}));
}

}  // namespace

/*
 * Feeds RoundTrouble runs of failed rounds and bids. Failed answers true on the third failure in a
 * row and false on the fourth; Bid answers true once, after that was told.
 */
#include "bidding/round_trouble.h"

#include <gtest/gtest.h>

#include "bidding/retry_policy.h"

namespace {

TEST(RoundTrouble, TellsOnceOnTheThirdRoundInARowAndOnceWhenABidGoesThroughAgain) {
  RoundTrouble trouble;
  EXPECT_FALSE(trouble.Failed());
  EXPECT_FALSE(trouble.Failed());
  EXPECT_TRUE(trouble.Failed());
  EXPECT_FALSE(trouble.Failed());
  EXPECT_TRUE(trouble.Bid());
  EXPECT_FALSE(trouble.Bid());
}

TEST(RoundTrouble, ABidInBetweenStartsTheCountAgain) {
  RoundTrouble trouble;
  EXPECT_FALSE(trouble.Failed());
  EXPECT_FALSE(trouble.Failed());
  EXPECT_FALSE(trouble.Bid());
  EXPECT_FALSE(trouble.Failed());
  EXPECT_FALSE(trouble.Failed());
  EXPECT_TRUE(trouble.Failed());
}

TEST(RoundTrouble, ANewRunForgetsTheLastOnesTrouble) {
  RoundTrouble trouble;
  for (int i = 0; i < retry_policy::kRoundsBeforeTelling; ++i) {
    (void)trouble.Failed();
  }
  trouble.Reset();
  // Bid would answer true here had Reset kept the told trouble.
  EXPECT_FALSE(trouble.Bid());
  EXPECT_FALSE(trouble.Failed());
}

}  // namespace

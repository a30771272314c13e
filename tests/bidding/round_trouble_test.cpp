#include "bidding/round_trouble.h"

#include <gtest/gtest.h>

namespace {

using Told = std::optional<std::string>;

TEST(RoundTrouble, TellsOnceOnTheThirdRoundInARowAndOnceWhenABidGoesThroughAgain) {
  RoundTrouble trouble;
  EXPECT_EQ(trouble.Failed("Sayfa açılamadı (HTTP 503)"), Told());
  EXPECT_EQ(trouble.Failed("Fiyat bulunamadı"), Told());
  EXPECT_EQ(trouble.Failed("Teklif düğmesi bulunamadı"), Told("Teklif verilemiyor: Teklif düğmesi bulunamadı"));
  EXPECT_EQ(trouble.Failed("Fiyat bulunamadı"), Told());
  EXPECT_EQ(trouble.Bid(), Told("Teklif yeniden verildi"));
  EXPECT_EQ(trouble.Bid(), Told());
}

TEST(RoundTrouble, ABidInBetweenStartsTheCountAgain) {
  RoundTrouble trouble;
  EXPECT_EQ(trouble.Failed("a"), Told());
  EXPECT_EQ(trouble.Failed("b"), Told());
  EXPECT_EQ(trouble.Bid(), Told());
  EXPECT_EQ(trouble.Failed("c"), Told());
  EXPECT_EQ(trouble.Failed("d"), Told());
  EXPECT_EQ(trouble.Failed("e"), Told("Teklif verilemiyor: e"));
}

TEST(RoundTrouble, ANewRunForgetsTheLastOnesTrouble) {
  RoundTrouble trouble;
  for (int i = 0; i < RoundTrouble::kRoundsBeforeTelling; ++i) {
    (void)trouble.Failed("a");
  }
  trouble.Reset();
  EXPECT_EQ(trouble.Bid(), Told());
  EXPECT_EQ(trouble.Failed("b"), Told());
}

}  // namespace

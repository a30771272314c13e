#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "bidding/price_limit.h"
#include "tests/bidding/fake_browser_port.h"

namespace {

using enum PriceVerdict;

struct Judgement {
  std::string limit;
  std::string shown;
  // The whole text besides what is shown: what a style sheet keeps from view.
  std::string hidden;
  PriceJudgement expected;

  friend std::ostream& operator<<(std::ostream& out, const Judgement& c) {
    return out << '\'' << c.limit << "' on '" << c.shown << "', hidden '" << c.hidden << '\'';
  }
};

PriceJudgement Is(PriceVerdict verdict, std::string price = {}, std::string offending = {}) {
  return {verdict, std::move(price), std::move(offending), {}};
}

class JudgePriceCases : public testing::TestWithParam<Judgement> {};

TEST_P(JudgePriceCases, DecidesOneOutcome) {
  const Judgement& c = GetParam();
  const PriceJudgement judged = JudgePrice(c.limit, c.shown, c.shown + "\n" + c.hidden);
  EXPECT_EQ(judged.verdict, c.expected.verdict);
  EXPECT_EQ(judged.price, c.expected.price);
  EXPECT_EQ(judged.offending, c.expected.offending);
}

const std::string kPage = "Antika saat\nEn Yüksek Teklif Sahibi: 125,50 TL\nKalan süre: 2 gün";
const std::string kSeller = "Açıklama: En Yüksek Teklif Sahibi: 5,00 TL";

INSTANTIATE_TEST_SUITE_P(Limits, JudgePriceCases,
                         testing::Values(Judgement{"200", kPage, "", Is(Bid, " 125,50")},
                                         // Equal to the limit is still bid on.
                                         Judgement{"125,50", kPage, "", Is(Bid, " 125,50")},
                                         Judgement{"125", kPage, "", Is(LimitPassed, " 125,50")},
                                         Judgement{"125,49", kPage, "", Is(LimitPassed, " 125,50")},
                                         // Equal as doubles (53-bit mantissa), not in 80 bits.
                                         Judgement{"9007199254740992", "ksek Teklif Sahibi: 9007199254740993 TL", "",
                                                   Is(LimitPassed, " 9007199254740993")},
                                         // Only the exact text "0" means no limit; these are a limit of zero.
                                         Judgement{"0,0", kPage, "", Is(LimitPassed, " 125,50")},
                                         Judgement{"00", kPage, "", Is(LimitPassed, " 125,50")},
                                         Judgement{" 0", kPage, "", Is(LimitPassed, " 125,50")}));

INSTANTIATE_TEST_SUITE_P(
    NoPriceShown, JudgePriceCases,
    testing::Values(Judgement{"abc", "Fiyat yok", "", Is(NoPrice)},
                    Judgement{"200", "ksek Teklif Sahibi: 125,50", "", Is(NoPrice)},
                    Judgement{"200", "en yüksek teklif sahibi: 5 TL indirim", "", Is(NoPrice)},
                    // A price nobody sees is never a reason to bid, nor to stop.
                    Judgement{"200", "Antika saat", "En Yüksek Teklif Sahibi: 100,00 TL", Is(NoPrice)},
                    Judgement{"200", "Antika saat", "En Yüksek Teklif Sahibi: 300,00 TL", Is(NoPrice)}));

// The limit is read first; a text that is no number is named as it stands.
INSTANTIATE_TEST_SUITE_P(
    NotANumber, JudgePriceCases,
    testing::Values(Judgement{"2OO", kPage, "", Is(NotChecked, " 125,50", "2OO")},
                    Judgement{"1.000", "ksek Teklif Sahibi: 1.250,00 TL", "", Is(NotChecked, " 1.250,00", "1.000")},
                    Judgement{"2000", "ksek Teklif Sahibi: 1.250,00 TL", "", Is(NotChecked, " 1.250,00", " 1.250,00")},
                    Judgement{"2000", "ksek Teklif Sahibi:\n125,50 TL", "", Is(NotChecked, "\n125,50", "\n125,50")},
                    Judgement{"2000", "ksek Teklif Sahibi:\u00a0125,50 TL", "",
                              Is(NotChecked, "\u00a0125,50", "\u00a0125,50")},
                    Judgement{"2000", "ksek Teklif Sahibi: TL", "", Is(NotChecked, "", "")},
                    // Prose after the exact marker is read up to the next " TL".
                    Judgement{"2000", "ksek Teklif Sahibi: ürünü alır (25 TL)", "",
                              Is(NotChecked, " ürünü alır (25", " ürünü alır (25")}));

// Any price besides the page's, shown after it or hidden, that is above the limit
// or no number: no bid, no stop.
INSTANTIATE_TEST_SUITE_P(
    Unclear, JudgePriceCases,
    testing::Values(
        // Other auctions in a carousel's hidden slides, or shown after the real box.
        Judgement{"250", kPage, "Benzer: En Yüksek Teklif Sahibi: 300,00 TL", Is(Unclear, " 125,50", " 300,00")},
        Judgement{"250", kPage + "\nBenzer: En Yüksek Teklif Sahibi: 300,00 TL", "", Is(Unclear, " 125,50", " 300,00")},
        // The seller shows a price first and hides the real one, in any form.
        Judgement{"1000", kSeller, "En Yüksek Teklif Sahibi: 1.250,00 TL", Is(Unclear, " 5,00", " 1.250,00")},
        Judgement{"1000", kSeller, "En Yüksek Teklif Sahibi:\u00a0300,00 TL", Is(Unclear, " 5,00", "\u00a0300,00")},
        Judgement{"125", kSeller, "En Yüksek Teklif Sahibi:\n    125,50\n  TL", Is(Unclear, " 5,00", " 125,50")},
        Judgement{"125", kSeller + "\n" + kPage, "", Is(Unclear, " 5,00", " 125,50")},
        // Another marker without a currency after it cannot be read.
        Judgement{"250", kPage + "\nSon: En Yüksek Teklif Sahibi: 90,00", "", Is(Unclear, " 125,50", " 90,00")},
        Judgement{"250", kPage, "En Yüksek Teklif Sahibi: {{fiyat}}", Is(Unclear, " 125,50", " {{fiyat}}")},
        // The two readings disagree on the same box.
        Judgement{"150", kPage, "En Yüksek Teklif Sahibi: 151 TL", Is(Unclear, " 125,50", " 151")}));

// Other prices within the limit, wherever they stand, do not keep a bid back.
INSTANTIATE_TEST_SUITE_P(OthersWithinTheLimit, JudgePriceCases,
                         testing::Values(Judgement{"250", kPage, "Geçmiş: En Yüksek Teklif Sahibi: 90,00 TL",
                                                   Is(Bid, " 125,50")},
                                         Judgement{"125,50", kSeller, kPage, Is(Bid, " 5,00")}));

TEST(JudgePage, ReadsThePageOnlyWhenThereIsALimitAndKeepsTheMarkOfTheDocumentRead) {
  FakeBrowserPort browser;
  EXPECT_EQ(JudgePage("0", browser).verdict, Bid);
  EXPECT_TRUE(browser.calls.empty());
  EXPECT_EQ(JudgePage("125", browser).verdict, NoPrice);
  browser.Complete("https://pazar.example/urun.php?id=42", {}, std::string(kPage));
  const PriceJudgement judgement = JudgePage("125", browser);
  EXPECT_EQ(judgement.verdict, LimitPassed);
  EXPECT_EQ(judgement.document_mark, browser.ReadPageText()->mark);
  EXPECT_FALSE(judgement.document_mark.empty());
  EXPECT_EQ(browser.calls, (std::vector<std::string>{"ReadPageText", "ReadPageText", "ReadPageText"}));
}

}  // namespace

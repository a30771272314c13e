#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "bidding/price_limit.h"
#include "core/errors.h"

namespace {

const std::string kFffd = "\xEF\xBF\xBD";

struct Judgement {
  std::string limit;
  std::string shown;
  PriceVerdict verdict;
  // What the page holds besides, that a style sheet keeps from being shown.
  std::string hidden = "";

  friend std::ostream& operator<<(std::ostream& out, const Judgement& c) {
    return out << '\'' << c.limit << "' on '" << c.shown << "', hidden '" << c.hidden << '\'';
  }
};

class JudgePriceCases : public testing::TestWithParam<Judgement> {};

TEST_P(JudgePriceCases, ComparesLimitAndPrice) {
  const Judgement& c = GetParam();
  EXPECT_EQ(JudgePrice(c.limit, c.shown, c.shown + "\n" + c.hidden), c.verdict);
}

const std::string kPage = "En Y?ksek Teklif Sahibi: 125,50 TL";
const std::string kFake = "Açıklama: En Yüksek Teklif Sahibi: 5,00 TL";

INSTANTIATE_TEST_SUITE_P(
    Limits, JudgePriceCases,
    testing::Values(
        Judgement{"125,50", kPage, PriceVerdict::Bid}, Judgement{"200", kPage, PriceVerdict::Bid},
        Judgement{"125", kPage, PriceVerdict::LimitPassed}, Judgement{"125,49", kPage, PriceVerdict::LimitPassed},
        // Equal as doubles (53-bit mantissa), not in 80 bits.
        Judgement{"9007199254740992", "ksek Teklif Sahibi: 9007199254740993 TL", PriceVerdict::LimitPassed},
        // Only the exact text "0" means no limit; these are a limit of zero.
        Judgement{"0,0", kPage, PriceVerdict::LimitPassed}, Judgement{"00", kPage, PriceVerdict::LimitPassed},
        Judgement{" 0", kPage, PriceVerdict::LimitPassed}, Judgement{"abc", "Fiyat yok", PriceVerdict::NoPrice},
        Judgement{"125,50", "ksek Teklif Sahibi: 125,50", PriceVerdict::NoPrice}));

// A seller's style sheet hides or re-cases the real price box and shows a price
// of its own; the real one may also be written over several lines of the source.
INSTANTIATE_TEST_SUITE_P(
    HiddenPrices, JudgePriceCases,
    testing::Values(Judgement{"125", kFake, PriceVerdict::LimitPassed, "En Yüksek Teklif Sahibi: 300,00 TL"},
                    Judgement{"125", kFake, PriceVerdict::LimitPassed, "En Yüksek Teklif Sahibi:\n    300,00\n  TL"},
                    Judgement{"125", kFake + "\nen yüksek teklif sahibi: 300,00 tl", PriceVerdict::LimitPassed},
                    Judgement{"125", kFake + "\nEN YÜKSEK TEKLİF SAHİBİ: 300,00 TL", PriceVerdict::LimitPassed},
                    Judgement{"125", kFake, PriceVerdict::Bid, "En Yüksek Teklif Sahibi: 100,00 TL"},
                    // Hidden prices alone are never a reason to bid, but they still stop it.
                    Judgement{"125", "Antika saat", PriceVerdict::NoPrice, "En Yüksek Teklif Sahibi: 100,00 TL"},
                    Judgement{"125", "Antika saat", PriceVerdict::LimitPassed, "En Yüksek Teklif Sahibi: 300,00 TL"},
                    // A hidden text that is not a number (a template's) is passed over.
                    Judgement{"200", kPage, PriceVerdict::Bid, "ksek Teklif Sahibi: {{fiyat}} TL"},
                    Judgement{"125", "Antika saat", PriceVerdict::NoPrice, "ksek Teklif Sahibi: ' + f + ' TL"}));

// The message JudgePrice fails with, or nothing when it does not fail.
std::optional<std::string> JudgementError(std::string_view limit, std::string_view page) {
  try {
    (void)JudgePrice(limit, page, page);
  } catch (const ConversionError& e) {
    return e.what();
  }
  return std::nullopt;
}

TEST(JudgePrice, ReadsThePageOnlyWhenThereIsALimit) {
  int reads = 0;
  const auto page = [&](std::optional<BrowserPort::PageText> text) {
    return [&reads, text] {
      ++reads;
      return text;
    };
  };
  EXPECT_EQ(JudgePrice("0", page(BrowserPort::PageText{kPage, kPage})), PriceVerdict::Bid);
  EXPECT_EQ(reads, 0);
  EXPECT_EQ(JudgePrice("125", page(BrowserPort::PageText{kPage, kPage})), PriceVerdict::LimitPassed);
  EXPECT_EQ(JudgePrice("125", page(std::nullopt)), PriceVerdict::NoPrice);
  EXPECT_EQ(reads, 2);
}

TEST(JudgePrice, NamesTheTextThatIsNotANumber) {
  // A bad limit is reported before a bad price.
  EXPECT_EQ(JudgementError("1.000", "ksek Teklif Sahibi: 1.250,00 TL"), "'1.000' is not a valid floating point value");
  // Any price on the page, not only the first.
  EXPECT_EQ(JudgementError("500", "ksek Teklif Sahibi: 5,00 TL ksek Teklif Sahibi: 1.250,00 TL"),
            "' 1.250,00' is not a valid floating point value");
  // Only the start of a huge price text is quoted.
  EXPECT_EQ(JudgementError("500", "ksek Teklif Sahibi: " + std::string(2'000'000, '9') + "x TL"),
            "' " + std::string(59, '9') + "…' is not a valid floating point value");
}

TEST(JudgePrice, RejectsPricesThatAreNotPlainNumbers) {
  for (const std::string& page :
       std::vector<std::string>{"ksek Teklif Sahibi: 1.250,00 TL", "ksek Teklif Sahibi: TL",
                                "ksek Teklif Sahibi:\n125,50 TL", "ksek Teklif Sahibi:" + kFffd + "125,50 TL"}) {
    EXPECT_THROW((void)JudgePrice("500", page, page), ConversionError) << page;
  }
}

}  // namespace

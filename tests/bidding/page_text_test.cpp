#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "bidding/page_text.h"

namespace {

const std::string kFffd = "\xEF\xBF\xBD";

TEST(NarrowPageText, KeepsAsciiAndReplacesEveryOtherCharacter) {
  EXPECT_EQ(NarrowPageText("En Yüksek Teklif Sahibi: 125,50 TL"), "En Y" + kFffd + "ksek Teklif Sahibi: 125,50 TL");
  EXPECT_EQ(NarrowPageText("İş ğ\xC2\xA0"
                           "1"),
            kFffd + kFffd + " " + kFffd + kFffd + "1");
  EXPECT_EQ(NarrowPageText("\xF0\x9F\x98\x80x"), kFffd + "x");
  // Bytes that are not UTF-8 at all: a stray continuation and a cut-off sequence.
  EXPECT_EQ(NarrowPageText("a\x80"
                           "b\xE2\x82"),
            "a" + kFffd + "b" + kFffd);
  EXPECT_EQ(NarrowPageText(""), "");
}

struct PriceCase {
  std::string page;
  std::vector<std::string_view> prices;

  friend std::ostream& operator<<(std::ostream& out, const PriceCase& c) { return out << '\'' << c.page << '\''; }
};

class FindPriceTexts : public testing::TestWithParam<PriceCase> {};

TEST_P(FindPriceTexts, TakesTheTextBetweenEachMarkerAndTheCurrencyAfterIt) {
  EXPECT_EQ(::FindPriceTexts(GetParam().page), GetParam().prices);
}

INSTANTIATE_TEST_SUITE_P(
    Markers, FindPriceTexts,
    testing::Values(PriceCase{"Y?ksek Teklif Sahibi: 125,50 TL\nSon", {" 125,50"}},
                    PriceCase{"ksek Teklif Sahibi:7 TL", {"7"}},
                    // Every marker, " TL" looked for from each.
                    PriceCase{"ksek Teklif Sahibi: 1 TL ksek Teklif Sahibi: 2 TL", {" 1", " 2"}},
                    PriceCase{"ksek Teklif Sahibi: 1 ksek Teklif Sahibi: 2 TL", {" 1 ksek Teklif Sahibi: 2", " 2"}},
                    PriceCase{"ksek Teklif Sahibi: 1 TL ksek Teklif Sahibi: 2", {" 1"}},
                    PriceCase{"Fiyat 5 TL, ksek Teklif Sahibi: 9 TL", {" 9"}},
                    PriceCase{"ksek Teklif Sahibi: TL", {""}}, PriceCase{"ksek Teklif Sahibi:  TL", {" "}},
                    PriceCase{"ksek Teklif Sahibi: 1.250,00 TL", {" 1.250,00"}},
                    PriceCase{"ksek Teklif Sahibi: 125,50 TRY", {}}, PriceCase{"Fiyat 5 TL, ksek Teklif Sahibi: 9", {}},
                    // A style sheet may show the label in another letter case; on a
                    // Turkish page upper case dots the i, lower case drops the dot.
                    PriceCase{"Y?ksek teklif sahibi: 125,50 tl", {" 125,50"}},
                    PriceCase{"YÜKSEK TEKLİF SAHİBİ: 125,50 TL", {" 125,50"}},
                    PriceCase{"yüksek teklıf sahıbı: 125,50 tl", {" 125,50"}},
                    PriceCase{"ksek Teklif Sahibi: 1 T L", {}}, PriceCase{"", {}}));

TEST(CollapseWhitespace, MakesEachRunOfBlanksOneSpace) {
  EXPECT_EQ(CollapseWhitespace("Sahibi:\n   125,50\t\r\n TL"), "Sahibi: 125,50 TL");
  EXPECT_EQ(CollapseWhitespace("  a  "), " a ");
  // A no-break space is not a blank of the source.
  EXPECT_EQ(CollapseWhitespace("a\xC2\xA0 b"), "a\xC2\xA0 b");
}

}  // namespace

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "bidding/page_text.h"

namespace {

struct PriceCase {
  std::string page;
  std::vector<std::string_view> prices;
  // After a last marker without a currency marker.
  std::optional<std::string_view> unclosed = std::nullopt;

  friend std::ostream& operator<<(std::ostream& out, const PriceCase& c) { return out << '\'' << c.page << '\''; }
};

class FindPriceTexts : public testing::TestWithParam<PriceCase> {};

TEST_P(FindPriceTexts, TakesTheTextBetweenEachMarkerAndTheCurrencyAfterIt) {
  const PriceTexts texts = ::FindPriceTexts(GetParam().page);
  EXPECT_EQ(texts.prices, GetParam().prices);
  EXPECT_EQ(texts.unclosed, GetParam().unclosed);
}

INSTANTIATE_TEST_SUITE_P(
    Markers, FindPriceTexts,
    testing::Values(PriceCase{"En Yüksek Teklif Sahibi: 125,50 TL\nSon", {" 125,50"}},
                    PriceCase{"ksek Teklif Sahibi:7 TL", {"7"}},
                    // Every marker, " TL" looked for from each.
                    PriceCase{"ksek Teklif Sahibi: 1 TL ksek Teklif Sahibi: 2 TL", {" 1", " 2"}},
                    PriceCase{"ksek Teklif Sahibi: 1 ksek Teklif Sahibi: 2 TL", {" 1 ksek Teklif Sahibi: 2", " 2"}},
                    PriceCase{"ksek Teklif Sahibi: 1 TL ksek Teklif Sahibi: 2", {" 1"}, " 2"},
                    PriceCase{"Fiyat 5 TL, ksek Teklif Sahibi: 9 TL", {" 9"}},
                    PriceCase{"ksek Teklif Sahibi: TL", {""}}, PriceCase{"ksek Teklif Sahibi:  TL", {" "}},
                    PriceCase{"ksek Teklif Sahibi: 1.250,00 TL", {" 1.250,00"}},
                    PriceCase{"ksek Teklif Sahibi: 125,50 TRY", {}, " 125,50 TRY"},
                    PriceCase{"Fiyat 5 TL, ksek Teklif Sahibi: 9", {}, " 9"},
                    // The markers as the marketplace writes them, letter case and all:
                    // a help text in lower case or a label in capitals is no price.
                    PriceCase{"en yüksek teklif sahibi: ürünü alır ve kargo ücretini (25 TL) öder", {}},
                    PriceCase{"EN YÜKSEK TEKLİF SAHİBİ: 125,50 TL", {}},
                    PriceCase{"ksek Teklif Sahibi: 125,50 tl", {}, " 125,50 tl"},
                    PriceCase{"ksek Teklif Sahibi: 1 T L", {}, " 1 T L"}, PriceCase{"", {}}));

TEST(CollapseWhitespace, MakesEachRunOfBlanksOneSpace) {
  EXPECT_EQ(CollapseWhitespace("Sahibi:\n   125,50\t\r\n TL"), "Sahibi: 125,50 TL");
  EXPECT_EQ(CollapseWhitespace("  a  "), " a ");
  // A no-break space is not a blank of the source.
  EXPECT_EQ(CollapseWhitespace("a\xC2\xA0 b"), "a\xC2\xA0 b");
}

}  // namespace

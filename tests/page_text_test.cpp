/*
 * Checks the two steps that turn a bid page into a price text: narrowing the page to ASCII plus
 * replacement characters, and cutting out what stands between the bidder label and the currency.
 * The steps are tested separately, the second through a table of pages. Its label begins at
 * "ksek", after the one letter that narrowing would replace, so it is found whatever stands in
 * that letter's place.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "bidding/page_text.h"

namespace {

// The UTF-8 bytes of U+FFFD, the replacement character.
const std::string kFffd = "\xEF\xBF\xBD";

// Replacement goes by character, not by byte: the two bytes of "ü" and the four of the emoji each
// give one U+FFFD. The cut-off sequence E2 82 also gives just one.
TEST(NarrowPageText, KeepsAsciiAndReplacesEveryOtherCharacter) {
  EXPECT_EQ(NarrowPageText("En Yüksek Teklif Sahibi: 125,50 TL"), "En Y" + kFffd + "ksek Teklif Sahibi: 125,50 TL");
  // The literal is split because a hex escape takes all hex digits that follow, so "\xA01" would
  // be read as one escape.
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

// An absent price means that a marker was not found; an empty one means that both were found with
// nothing between them.
struct PriceCase {
  std::string page;
  std::optional<std::string> price;

  // googletest uses this to print the page when a case fails.
  friend std::ostream& operator<<(std::ostream& out, const PriceCase& c) { return out << '\'' << c.page << '\''; }
};

class FindPriceText : public testing::TestWithParam<PriceCase> {};

// The leading :: reaches the function, since the fixture class of the same name hides it here.
TEST_P(FindPriceText, TakesTheTextBetweenTheMarkers) { EXPECT_EQ(::FindPriceText(GetParam().page), GetParam().price); }

// Spaces before the price are kept, as in " 125,50". With one space before TL that space belongs
// to the end marker and the result is empty; with two, one space is left. Letter case counts, and
// a " TL" before the label does not end the price.
INSTANTIATE_TEST_SUITE_P(Markers, FindPriceText,
                         testing::Values(PriceCase{"Y?ksek Teklif Sahibi: 125,50 TL\nSon", " 125,50"},
                                         PriceCase{"ksek Teklif Sahibi:7 TL", "7"},
                                         // Only the first marker counts, and " TL" is looked for from there.
                                         PriceCase{"ksek Teklif Sahibi: 1 TL ksek Teklif Sahibi: 2 TL", " 1"},
                                         PriceCase{"Fiyat 5 TL, ksek Teklif Sahibi: 9 TL", " 9"},
                                         PriceCase{"ksek Teklif Sahibi: TL", ""},
                                         PriceCase{"ksek Teklif Sahibi:  TL", " "},
                                         PriceCase{"ksek Teklif Sahibi: 1.250,00 TL", " 1.250,00"},
                                         PriceCase{"ksek Teklif Sahibi: 125,50 TRY", std::nullopt},
                                         PriceCase{"Fiyat 5 TL, ksek Teklif Sahibi: 9", std::nullopt},
                                         PriceCase{"Y?ksek teklif sahibi: 125,50 TL", std::nullopt},
                                         PriceCase{"", std::nullopt}));

}  // namespace

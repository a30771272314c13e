/*
 * Checks how foreign text is made fit for one line of a message: control characters become
 * escapes, and long text is cut and ends in an ellipsis. Excerpt and QuotedExcerpt limit the
 * characters, OneLine the bytes.
 */
#include "core/text_excerpt.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(QuotedExcerpt, QuotesShortTextsWholeAndOnOneLine) {
  EXPECT_EQ(QuotedExcerpt(""), "''");
  EXPECT_EQ(Excerpt("300,00\n"), "300,00\\n");
  EXPECT_EQ(QuotedExcerpt(" 1.250,00"), "' 1.250,00'");
  EXPECT_EQ(QuotedExcerpt("Şifre ığdır"), "'Şifre ığdır'");
  EXPECT_EQ(QuotedExcerpt("1\n2\t3\r\x01\x7F"), "'1\\n2\\t3\\r\\x01\\x7f'");
  // U+0085 is C2 85 in UTF-8. The literal is split because 'a' would otherwise be read as another
  // hex digit of the escape.
  EXPECT_EQ(QuotedExcerpt("\xC2\x85"
                          "a"),
            "'\\x85a'");
  // Line and paragraph separators and direction controls would break the line or
  // turn what follows round.
  EXPECT_EQ(QuotedExcerpt("1\u20282\u20293\u202E4\u20665\u200E6\u061C7"),
            "'1\\x20282\\x20293\\x202e4\\x20665\\x200e6\\x061c7'");
  // Bytes that are not UTF-8 show as replacement characters.
  EXPECT_EQ(QuotedExcerpt("a\xFF"
                          "b"),
            "'a\xEF\xBF\xBD"
            "b'");
}

TEST(QuotedExcerpt, CutsLongTextsAfterSixtyCharacters) {
  EXPECT_EQ(QuotedExcerpt(std::string(60, 'x')), "'" + std::string(60, 'x') + "'");
  EXPECT_EQ(QuotedExcerpt(std::string(61, 'x')), "'" + std::string(60, 'x') + "…'");
  std::string turkish;
  for (int i = 0; i < 100; ++i) {
    turkish += "ş";
  }
  std::string sixty;
  for (int i = 0; i < 60; ++i) {
    sixty += "ş";
  }
  EXPECT_EQ(QuotedExcerpt(turkish), "'" + sixty + "…'");
  // The size is in bytes: two quotes, 60 digits and the ellipsis.
  EXPECT_EQ(QuotedExcerpt(std::string(2'000'000, '7')).size(), 2 + 60 + std::string("…").size());
}

TEST(OneLine, KeepsAWholeTextEscapedWithinItsBytes) {
  EXPECT_EQ(OneLine("a\nb", 10), "a\\nb");
  EXPECT_EQ(OneLine(std::string(100, 'x'), 100), std::string(100, 'x'));
  // The ellipsis takes 3 of the 100 bytes, which leaves 97.
  EXPECT_EQ(OneLine(std::string(101, 'x'), 100), std::string(97, 'x') + "…");
  // Cut after a whole character, escape or letter.
  EXPECT_EQ(OneLine("şşşş", 7), "şş…");
  // Of 6 bytes the ellipsis leaves 3, room for one two-byte letter and not for half of the next.
  EXPECT_EQ(OneLine("şşşş", 6), "ş…");
  EXPECT_EQ(OneLine("\x01\x01\x01", 9), "\\x01…");
}

}  // namespace

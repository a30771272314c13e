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
  EXPECT_EQ(QuotedExcerpt("\xC2\x85"
                          "a"),
            "'\\x85a'");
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
  EXPECT_EQ(QuotedExcerpt(std::string(2'000'000, '7')).size(), 2 + 60 + std::string("…").size());
}

}  // namespace

/*
 * Pins down the number syntax ParseDecimal takes: a decimal comma, no grouping, an optional
 * exponent. One parameterized suite compares accepted texts with exact long double values, another
 * checks the error message for refused ones. The last test repeats a few of these parses under a
 * comma-using process locale and checks that the locale survives them.
 */
#include "bidding/decimal.h"

#include <gtest/gtest.h>

#include <clocale>
#include <ostream>
#include <string>

#include "core/errors.h"
#include "core/text_excerpt.h"

namespace {

struct Accepted {
  std::string text;
  // Long double because the comparison is exact: 9007199254740993 is 2^53 + 1, which a double
  // would round to 9007199254740992.
  long double value;

  friend std::ostream& operator<<(std::ostream& out, const Accepted& c) { return out << '\'' << c.text << '\''; }
};

class DecimalAccepts : public testing::TestWithParam<Accepted> {};

TEST_P(DecimalAccepts, ReadsTheValue) { EXPECT_EQ(ParseDecimal(GetParam().text), GetParam().value) << GetParam().text; }

// The long fraction puts its 1 in decimal place 4501, so with E-499 it is 1e-5000, which reads as
// 0. The explicit length 9 keeps the NUL and "junk" in the string, showing that reading ends at
// the NUL.
INSTANTIATE_TEST_SUITE_P(Syntax, DecimalAccepts,
                         testing::Values(Accepted{"125,50", 125.5L}, Accepted{" 125,50", 125.5L},
                                         Accepted{"125,50  ", 125.5L}, Accepted{"0", 0.0L}, Accepted{",", 0.0L},
                                         Accepted{"1,", 1.0L}, Accepted{",5", 0.5L}, Accepted{"-2,25", -2.25L},
                                         Accepted{"+7", 7.0L}, Accepted{"1E", 1.0L}, Accepted{"1E+", 1.0L},
                                         Accepted{"1,5e3", 1500.0L}, Accepted{"25E-1", 2.5L},
                                         Accepted{"1E0000000005", 100000.0L}, Accepted{"1E500", 1e500L},
                                         // Far too small to represent: not an error, just 0.
                                         Accepted{"1E-499", 1e-499L},
                                         Accepted{"," + std::string(4500, '0') + "1E-499", 0.0L},
                                         Accepted{std::string("12,5\0junk", 9), 12.5L},
                                         // Rounded to the 64-bit significand as the literal is.
                                         Accepted{"18446744073709551617", 18446744073709551617.0L},
                                         // Exact in 80 bits, not in a double's 53.
                                         Accepted{"9007199254740993", 9007199254740993.0L}));

class DecimalRejects : public testing::TestWithParam<std::string> {};

TEST_P(DecimalRejects, NamesTheTextInTheError) {
  try {
    (void)ParseDecimal(GetParam());
    FAIL() << "accepted '" << GetParam() << "'";
  } catch (const ConversionError& e) {
    EXPECT_EQ(std::string(e.what()), QuotedExcerpt(GetParam()) + " is not a valid floating point value");
  }
}

// Spaces around a number pass, but a tab, newline or no-break space does not. The split literals
// end each hex escape before the digits, which it would otherwise absorb.
INSTANTIATE_TEST_SUITE_P(Syntax, DecimalRejects,
                         testing::Values("", " ", "-", "+ 1", "1.250,00", "125.50", "125,50 TL", "\t1", "1\n",
                                         "\xC2\xA0"
                                         "125,50",
                                         "1,2,3", "E5", "1E5000", "1E4999", "abc", "1 2",
                                         "\xEF\xBF\xBD"
                                         "1"));

// A desktop whose numbers are written "1.250,50" changes nothing, and is left as
// it was.
TEST(Decimal, TheDesktopsNumberFormatDoesNotCount) {
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  const char* desktop = nullptr;
  for (const char* name : {"de_DE.UTF-8", "tr_TR.UTF-8", "German_Germany.1252", "Turkish_Turkey.1254"}) {
    // A null return means the locale is not installed and leaves the current one in place, so the
    // skip below has nothing to restore.
    if ((desktop = std::setlocale(LC_NUMERIC, name)) != nullptr) {
      break;
    }
  }
  if (desktop == nullptr) {
    GTEST_SKIP() << "no locale with a decimal comma here";
  }
  // Copied because a later setlocale call may overwrite the returned buffer.
  const std::string chosen = desktop;
  EXPECT_EQ(ParseDecimal("125,50"), 125.5L);
  EXPECT_EQ(ParseDecimal("9007199254740993"), 9007199254740993.0L);
  EXPECT_THROW((void)ParseDecimal("1E5000"), ConversionError);
  EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), chosen);
  // The locale is process-wide, so later tests would inherit it. A failed EXPECT_EQ does not end
  // the test, so this still runs after a mismatch.
  std::setlocale(LC_NUMERIC, before.c_str());
}

}  // namespace

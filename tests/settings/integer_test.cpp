/*
 * Checks ParseInteger from both sides: one table pairs texts with the number each must give, the
 * other lists texts it must refuse with a ConversionError that quotes them. A new spelling needs
 * just a row in the table it belongs to.
 */
#include "settings/integer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/errors.h"
#include "core/text_excerpt.h"

namespace {

struct Accepted {
  std::string text;
  std::int32_t value;

  friend std::ostream& operator<<(std::ostream& out, const Accepted& c) { return out << '\'' << c.text << '\''; }
};

class IntegerAccepts : public testing::TestWithParam<Accepted> {};

TEST_P(IntegerAccepts, ReadsTheValue) { EXPECT_EQ(ParseInteger(GetParam().text), GetParam().value) << GetParam().text; }

// Decimal text has to fit the signed range, but hexadecimal may fill all 32 bits and wraps:
// $80000000 is the minimum and $FFFFFFFF is -1. The last text is built with its length, 3, to keep
// the zero byte inside it; reading ends there and gives 5.
INSTANTIATE_TEST_SUITE_P(Syntax, IntegerAccepts,
                         testing::Values(Accepted{"10", 10}, Accepted{"  10", 10}, Accepted{"+10", 10},
                                         Accepted{"-10", -10}, Accepted{"0", 0}, Accepted{"007", 7},
                                         Accepted{"2147483647", 2147483647}, Accepted{"-2147483648", -2147483647 - 1},
                                         Accepted{"$10", 16}, Accepted{"x1f", 31}, Accepted{"X1F", 31},
                                         Accepted{"0x10", 16}, Accepted{"0XfF", 255}, Accepted{"-$10", -16},
                                         Accepted{"$7FFFFFFF", 2147483647}, Accepted{"$80000000", -2147483647 - 1},
                                         Accepted{"$FFFFFFFF", -1}, Accepted{"$000000001", 1},
                                         Accepted{std::string("5\0x", 3), 5}));

class IntegerRejects : public testing::TestWithParam<std::string> {};

TEST_P(IntegerRejects, NamesTheTextInTheError) {
  try {
    (void)ParseInteger(GetParam());
    FAIL() << "accepted '" << GetParam() << "'";
  } catch (const ConversionError& e) {
    EXPECT_EQ(std::string(e.what()), QuotedExcerpt(GetParam()) + " is not a valid integer value");
  }
}

// Blanks pass only as leading spaces, so "10 ", a leading tab and "- 1" fail. 2147483648 is one
// past the maximum, and $100000000 needs a 33rd bit.
INSTANTIATE_TEST_SUITE_P(Syntax, IntegerRejects,
                         testing::Values("", " ", "-", "$", "0x", "10 ", "\t10", "1,5", "abc", "2147483648",
                                         "-2147483649", "99999999999", "$100000000", "$G", "- 1", "0x 1"));

}  // namespace

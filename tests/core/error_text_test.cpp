/*
 * Checks the text shown for an exception: its message, taken from the innermost nested error, with
 * a full stop added by a rule on the last character.
 */
#include "core/error_text.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

std::exception_ptr Error(const std::string& message) { return std::make_exception_ptr(std::runtime_error(message)); }

TEST(ErrorBoxText, AddsAFullStopOnlyAfterACharacterThatSortsAfterIt) {
  EXPECT_EQ(ErrorBoxText(Error("'abc' is not a valid integer value")), "'abc' is not a valid integer value.");
  EXPECT_EQ(ErrorBoxText(Error("Done.")), "Done.");
  // '?' is 0x3F, above the full stop's 0x2E, so it gets one; '!' (0x21) and '-' (0x2D) lie below.
  EXPECT_EQ(ErrorBoxText(Error("Really?")), "Really?.");
  EXPECT_EQ(ErrorBoxText(Error("Stop!")), "Stop!");
  EXPECT_EQ(ErrorBoxText(Error("a-")), "a-");
  EXPECT_EQ(ErrorBoxText(Error("Şifre ı")), "Şifre ı.");
  EXPECT_EQ(ErrorBoxText(Error("")), "");
}

TEST(ErrorBoxText, ShowsTheInnermostOfNestedErrors) {
  std::exception_ptr chained;
  try {
    try {
      throw std::runtime_error("inner cause");
    } catch (...) {
      // throw_with_nested stores the exception being handled, so it must run inside this catch
      // block.
      std::throw_with_nested(std::runtime_error("outer"));
    }
  } catch (...) {
    chained = std::current_exception();
  }
  EXPECT_EQ(ErrorBoxText(chained), "inner cause.");
}

}  // namespace

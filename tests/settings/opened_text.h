#pragma once

#include <gtest/gtest.h>

#include <string>

#include "settings/password_seal.h"

// What a stored password opened to: the password, or why it did not open.
inline std::string OpenedText(const UnsealedPassword& unsealed) {
  if (!unsealed.failure) {
    return unsealed.password;
  }
  EXPECT_EQ(unsealed.password, "");
  switch (*unsealed.failure) {
    case UnsealFailure::NoKey:
      return "<no key>";
    case UnsealFailure::OtherKey:
      return "<other key>";
    case UnsealFailure::Damaged:
      return "<damaged>";
  }
  return "<?>";
}

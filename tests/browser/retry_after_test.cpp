/*
 * Pins which Retry-After values are read as a number of seconds, counted from a fixed time, and
 * which give no value.
 */
#include "browser/retry_after.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace {

// 2026-12-16 10:00:00 UTC.
constexpr std::time_t kNow = 1797415200;

TEST(RetryAfter, ReadsSecondsOrADateAndNothingElse) {
  using Seconds = std::optional<std::uint64_t>;
  // 10:01:30 is 90 seconds after kNow; 09:00:00 is already past and gives 0. A number beyond 64
  // bits becomes UINT64_MAX. {} means no value, which differs from 0.
  const struct {
    const char* value;
    Seconds seconds;
  } cases[] = {
      {"30", 30},
      {" 120\t", 120},
      {"0", 0},
      {"99999999999999999999999", UINT64_MAX},
      {"Wed, 16 Dec 2026 10:01:30 GMT", 90},
      {"Wed, 16 Dec 2026 09:00:00 GMT", 0},
      {"", {}},
      {"-5", {}},
      {"1.5", {}},
      {"30s", {}},
      {"Wed, 16 Dec 2026 10:01:30 UTC", {}},
      {"Wed, 16 Foo 2026 10:01:30 GMT", {}},
      {"Wed, 32 Dec 2026 10:01:30 GMT", {}},
      {"Wed, 16 Dec 2026 10:1:300 GMT", {}},
      {"Wednesday, 16-Dec-26 10:01:30 GMT", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseRetryAfter(c.value, kNow), c.seconds) << c.value;
  }
}

}  // namespace

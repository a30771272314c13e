/*
 * Checks the calendar in both directions: a table of UTC dates with known times for TimeOfUtc, and
 * a round trip through mktime for LocalParts.
 */
#include "core/calendar.h"

#include <gtest/gtest.h>

namespace {

struct UtcCase {
  const char* what;
  int year, month, day, hour, minute, second;
  std::time_t time;
};

TEST(Calendar, AUtcDateIsItsTime) {
  const UtcCase cases[] = {
      {"the epoch", 1970, 1, 1, 0, 0, 0, 0},
      {"an HTTP date", 1994, 11, 6, 8, 49, 37, 784111777},
      {"a leap day", 2024, 2, 29, 12, 0, 0, 1709208000},
      {"past 32 bits", 2106, 2, 7, 6, 28, 16, 4294967296},
      {"a leap second: the next minute", 2016, 12, 31, 23, 59, 60, 1483228800},
      {"the 31st of a short month: carried over", 2025, 4, 31, 0, 0, 0, 1746057600},
  };
  for (const UtcCase& c : cases) {
    std::tm parts{};
    // std::tm counts years from 1900 and months from 0, so November 1994 goes in as 94 and 10.
    parts.tm_year = c.year - 1900;
    parts.tm_mon = c.month - 1;
    parts.tm_mday = c.day;
    parts.tm_hour = c.hour;
    parts.tm_min = c.minute;
    parts.tm_sec = c.second;
    EXPECT_EQ(TimeOfUtc(parts), c.time) << c.what;
  }
}

// The system's own calendar is the judge of the local time: its inverse gives
// the same time back.
TEST(Calendar, LocalPartsAreTheLocalTimeOfTheSameMoment) {
  for (const std::time_t time : {std::time_t{784111777}, std::time_t{1709208000}, std::time(nullptr)}) {
    std::tm parts = LocalParts(time);
    EXPECT_GE(parts.tm_year, 94) << time;
    // mktime reads the daylight saving flag as well as the date and time, so LocalParts has to
    // fill that in too.
    EXPECT_EQ(std::mktime(&parts), time) << time;
  }
}

}  // namespace

/*
 * Turns a Retry-After value into seconds to wait. After trimming, a value of digits alone is taken
 * as a count and anything else must be a date in one fixed layout, from which now is subtracted.
 * Nothing here throws on bad text; it yields an empty optional.
 */
#include "browser/retry_after.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "core/calendar.h"

namespace {

std::string_view Trimmed(std::string_view text) {
  const auto begin = text.find_first_not_of(" \t");
  if (begin == std::string_view::npos) {
    return {};
  }
  return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

// A number of exactly `digits` digits at `at`.
std::optional<int> Number(std::string_view text, std::size_t at, std::size_t digits) {
  // Tested first, so that the pointers below stay inside the text.
  if (at + digits > text.size()) {
    return std::nullopt;
  }
  int value = 0;
  const auto [end, error] = std::from_chars(text.data() + at, text.data() + at + digits, value);
  // Parsing stops at the first character that is no digit, so "1a" is caught by the end falling
  // short.
  if (error != std::errc() || end != text.data() + at + digits) {
    return std::nullopt;
  }
  return value;
}

// "Sun, 06 Nov 1994 08:49:37 GMT", the one date form senders must use.
std::optional<std::time_t> FixDate(std::string_view text) {
  static constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // With the length fixed at 29, every position read below exists.
  if (text.size() != 29 || text.substr(3, 2) != ", " || text[7] != ' ' || text[11] != ' ' || text[16] != ' ' ||
      text[19] != ':' || text[22] != ':' || text.substr(25) != " GMT") {
    return std::nullopt;
  }
  const auto month = std::find(kMonths.begin(), kMonths.end(), text.substr(8, 3));
  const auto day = Number(text, 5, 2);
  const auto year = Number(text, 12, 4);
  const auto hour = Number(text, 17, 2);
  const auto minute = Number(text, 20, 2);
  const auto second = Number(text, 23, 2);
  // Second 60 is let through for a leap second.
  if (month == kMonths.end() || !day || !year || !hour || !minute || !second || *day < 1 || *day > 31 || *hour > 23 ||
      *minute > 59 || *second > 60) {
    return std::nullopt;
  }
  std::tm parts{};
  // The tm structure counts years from 1900 and months from 0: November 1994 becomes 94 and 10.
  parts.tm_year = *year - 1900;
  parts.tm_mon = static_cast<int>(month - kMonths.begin());
  parts.tm_mday = *day;
  parts.tm_hour = *hour;
  parts.tm_min = *minute;
  parts.tm_sec = *second;
  return TimeOfUtc(parts);
}

}  // namespace

std::optional<std::uint64_t> ParseRetryAfter(std::string_view value, std::time_t now) {
  value = Trimmed(value);
  if (value.empty()) {
    return std::nullopt;
  }
  // Since only digits get this far, the parse below can fail only by overflow.
  if (std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    std::uint64_t seconds = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
    // More digits than a count holds: as long a wait as can be.
    return error == std::errc() && end == value.data() + value.size() ? seconds : UINT64_MAX;
  }
  const auto date = FixDate(value);
  if (!date) {
    return std::nullopt;
  }
  // Compared before subtracting, because a negative difference would turn into a huge unsigned
  // wait.
  return *date > now ? static_cast<std::uint64_t>(*date - now) : 0;
}

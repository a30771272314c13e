#pragma once

#include <ctime>

// The C library's calendar calls that differ by system.

// The time of a date and time of day in UTC; fields out of their range carry over
// (second 60 is the next minute's first).
[[nodiscard]] std::time_t TimeOfUtc(std::tm parts);

// The local date and time of day at `time`.
[[nodiscard]] std::tm LocalParts(std::time_t time);

/*
 * Wraps _mkgmtime and localtime_s, which takes its arguments in the reverse order of POSIX
 * localtime_r.
 */
#include "core/calendar.h"

std::time_t TimeOfUtc(std::tm parts) { return _mkgmtime(&parts); }

std::tm LocalParts(std::time_t time) {
  std::tm parts{};
  localtime_s(&parts, &time);
  return parts;
}

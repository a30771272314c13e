/*
 * Wraps timegm and localtime_r, which fills the caller's own tm rather than a shared static one.
 */
#include "core/calendar.h"

std::time_t TimeOfUtc(std::tm parts) { return timegm(&parts); }

std::tm LocalParts(std::time_t time) {
  std::tm parts{};
  localtime_r(&time, &parts);
  return parts;
}

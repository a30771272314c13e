/*
 * Converts with a "C" locale object created on the first call and kept, so the process's own
 * locale is neither used nor changed.
 */
#include "bidding/decimal_conversion.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>

long double ConvertCNumber(const std::string& text, bool& overflow) {
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t{});
  errno = 0;
  const long double value = strtold_l(text.c_str(), nullptr, c_locale);
  // ERANGE can also report a result too small, hence the test for infinity.
  overflow = errno == ERANGE && std::isinf(value);
  return value;
}

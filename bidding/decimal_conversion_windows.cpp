#include "bidding/decimal_conversion.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>

// MinGW's strtold reads the locale's decimal point, and the C library's own calls
// that take a locale convert to double only: this thread alone is put in the "C"
// locale for the call.
long double ConvertCNumber(const std::string& text, bool& overflow) {
  const int previous_mode = _configthreadlocale(_ENABLE_PER_THREAD_LOCALE);
  const std::string previous_locale = std::setlocale(LC_NUMERIC, nullptr);
  std::setlocale(LC_NUMERIC, "C");
  errno = 0;
  const long double value = std::strtold(text.c_str(), nullptr);
  overflow = errno == ERANGE && std::isinf(value);
  std::setlocale(LC_NUMERIC, previous_locale.c_str());
  _configthreadlocale(previous_mode);
  return value;
}

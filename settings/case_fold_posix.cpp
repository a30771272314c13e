/*
 * Upper-cases with the C library's C.UTF-8 locale, made once; without it characters stay
 * unchanged.
 */
#include <clocale>
#include <cwctype>

#include "settings/case_fold.h"

char32_t UpperCase(char32_t code) {
  static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  return unicode ? static_cast<char32_t>(towupper_l(static_cast<wint_t>(code), unicode)) : code;
}

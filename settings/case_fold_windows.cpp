#include <windows.h>

#include "settings/case_fold.h"

char32_t UpperCase(char32_t code) {
  // A character beyond the first plane is a pair of UTF-16 units.
  wchar_t units[2];
  int count = 1;
  if (code >= 0x10000) {
    units[0] = static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10));
    units[1] = static_cast<wchar_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    count = 2;
  } else {
    units[0] = static_cast<wchar_t>(code);
  }
  // Linguistic casing: the file system's table leaves "ı" as it is.
  wchar_t upper[2];
  const int length = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE | LCMAP_LINGUISTIC_CASING, units, count,
                                   upper, 2, nullptr, nullptr, 0);
  if (length == 1) {
    return upper[0];
  }
  if (length == 2 && upper[0] >= 0xD800 && upper[0] <= 0xDBFF && upper[1] >= 0xDC00 && upper[1] <= 0xDFFF) {
    return 0x10000 + ((char32_t{upper[0]} - 0xD800) << 10) + (char32_t{upper[1]} - 0xDC00);
  }
  return code;
}

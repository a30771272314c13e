/*
 * Converts between UTF-8 and UTF-16 through the Windows functions, calling each twice: first
 * without a buffer to measure, then to fill a string of that size. SystemErrorText sends the
 * system's wide message through Utf8Text and falls back to the bare number.
 */
#include <windows.h>

#include <climits>

#include "core/wide_text.h"

std::wstring WideText(std::string_view utf8) {
  // The Windows functions take an int length and reject 0, so both cases are settled before the
  // cast.
  if (utf8.empty() || utf8.size() > INT_MAX || utf8.find('\0') != std::string_view::npos) {
    return {};
  }
  const int size = static_cast<int>(utf8.size());
  // The flag makes ill-formed input fail with 0 instead of being replaced. As the size is passed,
  // no closing NUL is counted.
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
  if (length <= 0) {
    return {};
  }
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), length);
  return wide;
}

std::string Utf8Text(std::wstring_view wide) {
  if (wide.empty() || wide.size() > INT_MAX || wide.find(L'\0') != std::wstring_view::npos) {
    return {};
  }
  const int size = static_cast<int>(wide.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) {
    return {};
  }
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

std::string SystemErrorText(unsigned long code) {
  wchar_t* text = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  // When the system has no message, length is 0 and words is empty.
  std::wstring_view words(text, length);
  while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' || words.back() == L'.')) {
    words.remove_suffix(1);
  }
  std::string utf8 = Utf8Text(words);
  // Freed after the conversion, because words points into this buffer.
  LocalFree(text);
  return utf8.empty() ? "system error " + std::to_string(code) : utf8;
}

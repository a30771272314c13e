/*
 * Finds the running executable's path, loads its version resource into a buffer and joins the four
 * 16-bit parts of the file version with dots.
 */
#include <windows.h>

#include <string>
#include <vector>

#include "app/version.h"

// From the executable's own version resource (velmora.rc): empty when it has
// none or it cannot be read.
std::string GetVersionText() {
  wchar_t module[MAX_PATH + 1] = {};
  const DWORD length = GetModuleFileNameW(nullptr, module, MAX_PATH + 1);
  // A path too long for the buffer is cut and returns the full buffer size, MAX_PATH + 1.
  if (length == 0 || length > MAX_PATH) {
    return {};
  }
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(module, &ignored);
  if (size == 0) {
    return {};
  }
  std::vector<unsigned char> information(size);
  // Will point into `information`, so it is not freed and is valid only while that lives.
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT fixed_size = 0;
  if (!GetFileVersionInfoW(module, 0, size, information.data()) ||
      !VerQueryValueW(information.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixed_size) || !fixed ||
      fixed_size < sizeof(VS_FIXEDFILEINFO)) {
    return {};
  }
  return std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." + std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
         std::to_string(HIWORD(fixed->dwFileVersionLS)) + "." + std::to_string(LOWORD(fixed->dwFileVersionLS));
}

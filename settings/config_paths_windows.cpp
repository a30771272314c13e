#include <windows.h>
// After windows.h:
#include <knownfolders.h>
#include <shlobj.h>

#include <string_view>

#include "core/wide_text.h"
#include "core/windows_handle.h"
#include "settings/config_paths.h"

namespace {

// The path in full, "." and ".." taken away and "/" made "\"; empty when it
// cannot be.
std::wstring FullPath(const std::wstring& path) {
  if (path.empty()) {
    return {};
  }
  const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) {
    return {};
  }
  std::wstring full(size, L'\0');
  const DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size) {
    return {};
  }
  full.resize(length);
  return full;
}

// The real path of what is at `path` (a file or a folder, through links), without
// the "\\?\" the system puts before it; empty when nothing is there.
std::wstring FinalPath(const std::wstring& path) {
  // Opened for no access, and folders too (backup semantics).
  const OwnedHandle found(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!found.IsOpen()) {
    return {};
  }
  std::wstring real(MAX_PATH, L'\0');
  DWORD length = GetFinalPathNameByHandleW(found.Get(), real.data(), static_cast<DWORD>(real.size()),
                                           FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  if (length >= real.size()) {
    real.resize(length);
    length = GetFinalPathNameByHandleW(found.Get(), real.data(), static_cast<DWORD>(real.size()),
                                       FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  }
  if (length == 0 || length >= real.size()) {
    return {};
  }
  real.resize(length);
  if (real.starts_with(L"\\\\?\\UNC\\")) {
    return L"\\" + real.substr(7);
  }
  if (real.starts_with(L"\\\\?\\")) {
    return real.substr(4);
  }
  return real;
}

}  // namespace

const std::string_view kFolderSeparator = "\\";

std::string GetSpecialFolderPath() {
  // The folder where it is now, moved or not, rather than where it was made.
  wchar_t* folder = nullptr;
  const HRESULT found = SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &folder);
  std::string path = SUCCEEDED(found) && folder ? Utf8Text(folder) : "";
  CoTaskMemFree(folder);
  return path;
}

std::string GetRunLogFileName() {
  const std::string folder = GetSpecialFolderPath();
  return folder.empty() ? "" : folder + "\\Velmora\\velmora.log";
}

std::string CanonicalFileName(const std::string& path) {
  const std::wstring full = FullPath(WideText(path));
  if (full.empty()) {
    return "";
  }
  if (std::wstring real = FinalPath(full); !real.empty()) {
    return Utf8Text(real);
  }
  const std::size_t separator = full.rfind(L'\\');
  if (separator == std::wstring::npos) {
    return "";
  }
  // A drive's root keeps its "\".
  const std::wstring folder = full.substr(0, separator > 0 && full[separator - 1] == L':' ? separator + 1 : separator);
  std::wstring real = FinalPath(folder);
  if (real.empty()) {
    return "";
  }
  if (!real.ends_with(L'\\')) {
    real += L'\\';
  }
  return Utf8Text(real + full.substr(separator + 1));
}

std::string AbsoluteFileName(const std::string& path) {
  const std::string absolute = Utf8Text(FullPath(WideText(path)));
  return absolute.empty() ? path : absolute;
}

void MakeFolder(const std::string& folder) {
  if (const std::wstring wide = WideText(folder); !wide.empty()) {
    CreateDirectoryW(wide.c_str(), nullptr);
  }
}

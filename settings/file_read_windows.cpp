#include <windows.h>

#include <algorithm>

#include "core/errors.h"
#include "core/wide_text.h"
#include "core/windows_handle.h"
#include "settings/file_read.h"

std::optional<std::string> ReadFileBytes(const std::string& path) {
  const std::wstring wide = WideText(path);
  if (wide.empty()) {
    return std::nullopt;
  }
  // Another program may read, write or replace the file meanwhile, as our own
  // saves do.
  const OwnedHandle file(CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.IsOpen()) {
    return std::nullopt;
  }
  // A device or a pipe in the file's place is refused before it is read from, so
  // never waited on; so is a folder.
  BY_HANDLE_FILE_INFORMATION info{};
  LARGE_INTEGER size{};
  if (GetFileType(file.Get()) != FILE_TYPE_DISK || !GetFileInformationByHandle(file.Get(), &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || !GetFileSizeEx(file.Get(), &size)) {
    return std::nullopt;
  }
  return ReadBounded(
      [&file](char* buffer, std::size_t room) -> std::ptrdiff_t {
        DWORD count = 0;
        if (!ReadFile(file.Get(), buffer, static_cast<DWORD>(std::min<std::size_t>(room, MAXDWORD)), &count, nullptr)) {
          return -1;
        }
        return static_cast<std::ptrdiff_t>(count);
      },
      static_cast<std::size_t>(size.QuadPart));
}

std::string ReadFileForUpdate(const std::string& path) {
  if (auto bytes = ReadFileBytes(path)) {
    return *bytes;
  }
  const std::wstring wide = WideText(path);
  if (!wide.empty() && GetFileAttributesW(wide.c_str()) == INVALID_FILE_ATTRIBUTES) {
    const DWORD why = GetLastError();
    if (why == ERROR_FILE_NOT_FOUND || why == ERROR_PATH_NOT_FOUND) {
      return {};
    }
  }
  throw WriteError::ToFile(path);
}

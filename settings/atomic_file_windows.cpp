#include <windows.h>

#include <random>
#include <string_view>

#include "core/errors.h"
#include "core/wide_text.h"
#include "core/windows_handle.h"
#include "settings/atomic_file.h"
#include "settings/config_paths.h"

namespace {

// A save writes the new bytes to a hidden file beside the target, named after it,
// and moves that into the target's place. A save killed in between leaves the
// file behind; the next save of the same file knows it by its name.
constexpr std::wstring_view kSavingInfix = L".saving-";
constexpr std::wstring_view kUniqueCharacters = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kUniqueLength = 6;

struct Place {
  std::wstring folder;  // with its "\"
  std::wstring name;
};

// Where the file at the full path `path` is.
Place PlaceOf(const std::wstring& path) {
  const std::size_t separator = path.rfind(L'\\');
  return {path.substr(0, separator + 1), path.substr(separator + 1)};
}

std::wstring TemporaryPrefix(const Place& target) {
  std::wstring prefix = L".";
  prefix.append(target.name).append(kSavingInfix);
  return prefix;
}

// Removes what killed saves of `target` left, and nothing else: only files (no
// folders, no links) of exactly that name with six characters after it.
void RemoveLeftovers(const Place& target) {
  const std::wstring prefix = TemporaryPrefix(target);
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW((target.folder + prefix + L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    return;
  }
  do {
    const std::wstring_view name = found.cFileName;
    if (name.size() == prefix.size() + kUniqueLength && name.starts_with(prefix) &&
        (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0) {
      DeleteFileW((target.folder + found.cFileName).c_str());
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD count = 0;
    const DWORD size = bytes.size() > MAXDWORD ? MAXDWORD : static_cast<DWORD>(bytes.size());
    if (!WriteFile(file, bytes.data(), size, &count, nullptr) || count == 0) {
      return false;
    }
    bytes.remove_prefix(count);
  }
  return true;
}

// Writes `bytes` to a new file beside `target`, on the disk before this returns,
// and gives its path. Throws WriteError naming `path`.
std::wstring WriteBeside(const Place& target, const std::string& bytes, const std::string& path) {
  RemoveLeftovers(target);
  std::random_device random;
  std::uniform_int_distribution<std::size_t> pick(0, kUniqueCharacters.size() - 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::wstring temporary = target.folder + TemporaryPrefix(target);
    for (std::size_t i = 0; i < kUniqueLength; ++i) {
      temporary += kUniqueCharacters[pick(random)];
    }
    OwnedHandle file(
        CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsOpen() && GetLastError() == ERROR_FILE_EXISTS) {
      continue;
    }
    if (!file.IsOpen()) {
      break;
    }
    const bool written = WriteAll(file.Get(), bytes) && FlushFileBuffers(file.Get());
    if (!file.Close() || !written) {
      DeleteFileW(temporary.c_str());
      break;
    }
    return temporary;
  }
  throw WriteError::ToFile(path);
}

}  // namespace

void ReplaceFile(const std::string& path, const std::string& bytes) {
  // The real file, through a link, in the real folder.
  const std::wstring target = WideText(CanonicalFileName(path));
  if (target.empty()) {
    throw WriteError::ToFile(path);
  }
  const std::wstring temporary = WriteBeside(PlaceOf(target), bytes, path);
  const auto exists = [&] { return GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES; };
  // The old file's attributes and access list go to the new one. With a backup
  // name the system never leaves the old file nowhere: it keeps its name, or has
  // the backup's when the new one could not be moved in.
  const std::wstring backup = temporary + L"-old";
  bool replaced = exists() && ReplaceFileW(target.c_str(), temporary.c_str(), backup.c_str(),
                                           REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
  const DWORD why = replaced ? ERROR_SUCCESS : GetLastError();
  // A new file, or an old one the system could not replace.
  if (why == ERROR_FILE_NOT_FOUND || why == ERROR_UNABLE_TO_MOVE_REPLACEMENT ||
      why == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
    replaced = MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!replaced && why == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
      MoveFileExW(backup.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
    }
  }
  // Neither copy goes while an old file is missing from its place.
  if (exists() || why == ERROR_FILE_NOT_FOUND) {
    DeleteFileW(backup.c_str());
    if (!replaced) {
      DeleteFileW(temporary.c_str());
    }
  }
  if (!replaced) {
    throw WriteError::ToFile(path);
  }
}

bool CreateWholeFile(const std::string& path, const std::string& bytes) {
  const std::wstring target = WideText(AbsoluteFileName(path));
  if (target.empty()) {
    throw WriteError::ToFile(path);
  }
  const std::wstring temporary = WriteBeside(PlaceOf(target), bytes, path);
  // Moved without replacing: the system refuses when the name is taken.
  const bool made = MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
  const DWORD why = GetLastError();
  if (made) {
    return true;
  }
  DeleteFileW(temporary.c_str());
  if (why == ERROR_ALREADY_EXISTS || why == ERROR_FILE_EXISTS) {
    return false;
  }
  throw WriteError::ToFile(path, SystemErrorText(why));
}

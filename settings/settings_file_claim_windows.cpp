#include <windows.h>

#include "core/wide_text.h"
#include "core/windows_handle.h"
#include "settings/settings_file_claim.h"

struct SettingsFileClaim::Lock {
  OwnedHandle file;
};

SettingsFileClaim::~SettingsFileClaim() = default;

SettingsFileClaim::SettingsFileClaim(const std::string& settings_file) : lock_(std::make_unique<Lock>()) {
  const std::string canonical = FindLockFile(settings_file);
  // A link or a junction in its place is opened as itself, never followed.
  lock_->file = OwnedHandle(CreateFileW(WideText(lock_file_).c_str(), GENERIC_READ | GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!lock_->file.IsOpen()) {
    throw CannotLock(canonical, SystemErrorText(GetLastError()));
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(lock_->file.Get(), &info)) {
    throw CannotLock(canonical, SystemErrorText(GetLastError()));
  }
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    throw CannotLock(canonical, "it is a symbolic link, which is never followed; remove it");
  }
  if (GetFileType(lock_->file.Get()) != FILE_TYPE_DISK || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    throw CannotLock(canonical, "it is not a regular file of yours; remove it");
  }
  // The whole file, however long, held by this handle alone; the system lets go
  // of it when the handle is closed, by us or at the process's end.
  OVERLAPPED whole{};
  if (!LockFileEx(lock_->file.Get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD,
                  &whole)) {
    const DWORD why = GetLastError();
    if (why == ERROR_LOCK_VIOLATION) {
      throw AlreadyRunning(canonical);
    }
    throw CannotLock(canonical, SystemErrorText(why));
  }
}

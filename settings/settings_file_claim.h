#pragma once

#include <memory>
#include <string>

#include "core/errors.h"

// One window for each settings file: two would bid against each other for the
// same account, and the last to save would overwrite what the other saved.
//
// The claim is a lock (flock; LockFileEx on Windows) on a file beside the
// settings file's real path, "<file>.lock": every start meets it there, however
// the settings file is spelled and whatever its environment (a linked folder, a
// trailing "/", no runtime folder). The system lets go of the lock when the
// process ends, however it ends, so a lock file left behind never keeps a start
// out; its contents mean nothing.
class SettingsFileClaim {
 public:
  // Claims `settings_file` for as long as this object lives. Throws
  // AlreadyRunningError when another process holds it, SetupError naming the lock
  // file when it cannot be taken for another reason (a folder that cannot be
  // written, a link or something other than a file of this user's in its place):
  // a window that cannot be sure to be the only one does not open.
  explicit SettingsFileClaim(const std::string& settings_file);
  SettingsFileClaim(const SettingsFileClaim&) = delete;
  SettingsFileClaim& operator=(const SettingsFileClaim&) = delete;
  ~SettingsFileClaim();

  // The lock's file.
  [[nodiscard]] const std::string& LockFile() const { return lock_file_; }

 private:
  // The open lock file, in the system's own terms.
  struct Lock;

  // The settings file's real path, and lock_file_ beside it; throws SetupError
  // when its folder cannot be found. The rest of the claim is the system's
  // (settings_file_claim_posix.cpp, settings_file_claim_windows.cpp).
  [[nodiscard]] std::string FindLockFile(const std::string& settings_file);
  // The errors, worded alike on every system.
  [[nodiscard]] SetupError CannotLock(const std::string& settings_file, const std::string& why) const;
  [[nodiscard]] AlreadyRunningError AlreadyRunning(const std::string& canonical) const;

  std::string lock_file_;
  std::unique_ptr<Lock> lock_;
};

#pragma once

#include <string>

#include "core/file_descriptor.h"

// One window for each settings file: two would bid against each other for the
// same account, and the last to save would overwrite what the other saved.
//
// The claim is a lock (flock) on a file beside the settings file's real path,
// "<file>.lock": every start meets it there, however the settings file is spelled
// and whatever its environment (a linked folder, a trailing "/", no runtime
// folder). The system lets go of the lock when the process ends, however it ends,
// so a lock file left behind never keeps a start out; its contents mean nothing.
class SettingsFileClaim {
 public:
  // Claims `settings_file` for as long as this object lives. Throws
  // AlreadyRunningError when another process holds it, SetupError naming the lock
  // file when it cannot be taken for another reason (a folder that cannot be
  // written, a link or something other than a file of this user's in its place):
  // a window that cannot be sure to be the only one does not open.
  explicit SettingsFileClaim(const std::string& settings_file);

  // The lock's file.
  [[nodiscard]] const std::string& LockFile() const { return lock_file_; }

 private:
  std::string lock_file_;
  FileDescriptor lock_;
};

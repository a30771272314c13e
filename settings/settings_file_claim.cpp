/*
 * Derives the lock file's name from the settings file's canonical path and words the claim's
 * errors. FindLockFile has to run before either error is built, since both messages quote the
 * lock_file_ it sets.
 */
#include "settings/settings_file_claim.h"

#include "settings/config_paths.h"

std::string SettingsFileClaim::FindLockFile(const std::string& settings_file) {
  const std::string canonical = CanonicalFileName(settings_file);
  constexpr std::string_view kLockSuffix = ".lock";
  if (canonical.empty()) {
    // With no canonical path, the name as given still lets CannotLock's message show a lock file.
    lock_file_ = settings_file;
    lock_file_.append(kLockSuffix);
    throw CannotLock(settings_file, "its folder cannot be found");
  }
  lock_file_ = canonical;
  lock_file_.append(kLockSuffix);
  return canonical;
}

SetupError SettingsFileClaim::CannotLock(const std::string& settings_file, const std::string& why) const {
  return SetupError("Velmora cannot lock the settings file " + settings_file + " (" + lock_file_ + "): " + why);
}

AlreadyRunningError SettingsFileClaim::AlreadyRunning(const std::string& canonical) const {
  return AlreadyRunningError("Velmora already runs with the settings file " + canonical + ": another window holds " +
                             lock_file_);
}

#include "settings/settings_file_claim.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/errors.h"
#include "settings/config_paths.h"

namespace {

constexpr const char* kLockSuffix = ".lock";

std::string CannotLock(const std::string& settings_file, const std::string& lock_file, const std::string& why) {
  return "Velmora cannot lock the settings file " + settings_file + " (" + lock_file + "): " + why;
}

}  // namespace

SettingsFileClaim::SettingsFileClaim(const std::string& settings_file) {
  const std::string canonical = CanonicalFileName(settings_file);
  if (canonical.empty()) {
    throw SetupError(CannotLock(settings_file, settings_file + kLockSuffix, "its folder cannot be found"));
  }
  lock_file_ = canonical + kLockSuffix;
  // Neither followed through a link nor waited on as a named pipe.
  lock_ = FileDescriptor(
      open(lock_file_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, S_IRUSR | S_IWUSR));
  if (!lock_.IsOpen()) {
    throw SetupError(CannotLock(
        canonical, lock_file_,
        errno == ELOOP ? "it is a symbolic link, which is never followed; remove it" : std::strerror(errno)));
  }
  struct stat info {};
  if (fstat(lock_.Get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid()) {
    throw SetupError(CannotLock(canonical, lock_file_, "it is not a regular file of yours; remove it"));
  }
  int locked = 0;
  do {
    locked = flock(lock_.Get(), LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0 && errno == EWOULDBLOCK) {
    throw AlreadyRunningError("Velmora already runs with the settings file " + canonical + ": another window holds " +
                              lock_file_);
  }
  if (locked != 0) {
    throw SetupError(CannotLock(canonical, lock_file_, std::strerror(errno)));
  }
}

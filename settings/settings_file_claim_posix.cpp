/*
 * Holds an exclusive flock on the lock file for as long as the object lives, so a second claim on
 * the same file fails. The constructor opens the file, checks what was opened and then locks it; a
 * failure at one of these steps leaves as an exception.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/file_descriptor.h"
#include "settings/settings_file_claim.h"

struct SettingsFileClaim::Lock {
  FileDescriptor file;
};

// Defaulted here, where Lock is complete, since unique_ptr must see the whole type to delete it.
SettingsFileClaim::~SettingsFileClaim() = default;

SettingsFileClaim::SettingsFileClaim(const std::string& settings_file) : lock_(std::make_unique<Lock>()) {
  const std::string canonical = FindLockFile(settings_file);
  // Neither followed through a link nor waited on as a named pipe.
  lock_->file = FileDescriptor(
      open(lock_file_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, S_IRUSR | S_IWUSR));
  if (!lock_->file.IsOpen()) {
    throw CannotLock(
        canonical, errno == ELOOP ? "it is a symbolic link, which is never followed; remove it" : std::strerror(errno));
  }
  struct stat info {};
  // Asked of the open descriptor, not the path, so the checks hold for the very file locked below
  // even if the path is replaced meanwhile.
  if (fstat(lock_->file.Get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid()) {
    throw CannotLock(canonical, "it is not a regular file of yours; remove it");
  }
  int locked = 0;
  // A signal can interrupt flock, which is then tried again; a lock held elsewhere comes back at
  // once as EWOULDBLOCK because of LOCK_NB.
  do {
    locked = flock(lock_->file.Get(), LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0 && errno == EWOULDBLOCK) {
    throw AlreadyRunning(canonical);
  }
  if (locked != 0) {
    throw CannotLock(canonical, std::strerror(errno));
  }
}

/*
 * Reads and creates the file that holds the password key as base64 text. Loading accepts only a
 * regular file that belongs to the effective user and is closed to group and others. Creating
 * never replaces an existing file, and both wipe the text form of the key once it has served.
 */
#include "app/settings/key_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>

#include "app/settings/atomic_file.h"
#include "core/errors.h"

std::optional<SecretKey> LoadKeyFile(const std::string& path) {
  // Without blocking: a named pipe put in the file's place is refused, not waited on.
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return std::nullopt;
  }
  struct stat info {};
  std::string text;
  // Checked on the open descriptor, not the path, so the file examined is the one read. Mode 0600
  // passes; with 0640 the text stays empty and FromText refuses it.
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid() &&
      (info.st_mode & (S_IRWXG | S_IRWXO)) == 0) {
    std::array<char, 256> buffer{};
    ssize_t count = 0;
    // The size limit keeps a huge file from being read into memory.
    while ((count = read(fd, buffer.data(), buffer.size())) > 0 && text.size() < 4096) {
      text.append(buffer.data(), static_cast<std::size_t>(count));
    }
  }
  close(fd);
  auto key = SecretKey::FromText(text);
  Wipe(text);
  return key;
}

SecretKey CreateKeyFile(const std::string& path) {
  SecretKey key = SecretKey::Generate();
  std::string text = key.ToText() + "\n";
  // O_EXCL makes this fail when the file exists, since overwriting a key would make passwords
  // sealed with it unreadable.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
  const bool written = fd >= 0 && WriteAllBytes(fd, text) && fsync(fd) == 0;
  if (fd >= 0) {
    close(fd);
    if (!written) {
      // A half-written file is removed, as it would hold no usable key and make the next O_EXCL
      // creation fail.
      unlink(path.c_str());
    }
  }
  Wipe(text);
  if (!written) {
    throw WriteError::ToFile(path);
  }
  return key;
}

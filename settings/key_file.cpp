#include "settings/key_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "core/errors.h"
#include "settings/atomic_file.h"
#include "settings/descriptor_io.h"
#include "settings/wipe.h"

namespace {

constexpr std::size_t kLongestKeyFile = 4096;

bool IsPrivateFileOfOurs(const struct stat& info) {
  return S_ISREG(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// Why the file at `path`, which is there, cannot be the key, and what to do.
std::string Refusal(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) {
    return "it cannot be read";
  }
  if (S_ISLNK(info.st_mode)) {
    return "it is a symbolic link, which is never taken as the key; remove it";
  }
  if (!S_ISREG(info.st_mode)) {
    return "it is not a regular file; remove it";
  }
  if (info.st_uid != geteuid()) {
    return "it belongs to another user; remove it";
  }
  if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
    return std::string("others may read it (mode ") + mode +
           "); make it readable by you alone (chmod 600), or remove it";
  }
  return "it holds no key; remove it";
}

// The file's bytes when it is a private file of ours, nothing otherwise. Without
// blocking: a named pipe put in the file's place is refused, not waited on.
std::optional<std::string> ReadPrivateFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return std::nullopt;
  }
  struct stat info {};
  std::optional<std::string> text;
  if (fstat(fd, &info) == 0 && IsPrivateFileOfOurs(info)) {
    // A key is a line of a few dozen bytes; a huge file in its place is no key.
    text = ReadFrom(fd, static_cast<std::size_t>(info.st_size), kLongestKeyFile);
  }
  close(fd);
  return text;
}

// What a key file written in place (as earlier versions did) is left as when the
// system stops while writing it: nothing, or zeros where the key was to be. It
// opens no password, so it is replaced; anything else is kept.
bool IsTornKeyFile(const std::string& path) {
  std::optional<std::string> text = ReadPrivateFile(path);
  const bool torn = text && text->find_first_not_of('\0') == std::string::npos;
  if (text) {
    Wipe(*text);
  }
  return torn;
}

}  // namespace

std::string GetKeyFileName(const std::string& settings_file) {
  return std::filesystem::path(settings_file).replace_filename("Velmora.key").string();
}

std::optional<SecretKey> LoadKeyFile(const std::string& path) {
  std::string text = ReadPrivateFile(path).value_or("");
  auto key = SecretKey::FromText(text);
  Wipe(text);
  return key;
}

SecretKey CreateKeyFile(const std::string& path) {
  SecretKey key = SecretKey::Generate();
  std::string text = key.ToText() + "\n";
  bool made = false;
  try {
    made = CreateWholeFile(path, text);
    if (!made && IsTornKeyFile(path)) {
      ReplaceFile(path, text);
      made = true;
    }
  } catch (...) {
    Wipe(text);
    throw;
  }
  Wipe(text);
  if (made) {
    return key;
  }
  // Another window on a settings file of the same folder made it meanwhile.
  if (auto theirs = LoadKeyFile(path)) {
    return *std::move(theirs);
  }
  // A file the load refused: never overwritten, since it may be the key that opens
  // the stored password once it is private again.
  throw WriteError::ToFile(path, Refusal(path));
}

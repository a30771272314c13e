/*
 * Reads whole regular files, and keeps a missing file apart from an unreadable one for callers
 * about to replace it.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "core/errors.h"
#include "settings/descriptor_io.h"
#include "settings/file_read.h"

std::optional<std::string> ReadFileBytes(const std::string& path) {
  // Without O_NONBLOCK, opening a named pipe that has no writer would wait.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return std::nullopt;
  }
  std::optional<std::string> bytes;
  struct stat info {};
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    bytes = ReadFrom(fd, static_cast<std::size_t>(info.st_size));
  }
  close(fd);
  return bytes;
}

std::string ReadFileForUpdate(const std::string& path) {
  if (auto bytes = ReadFileBytes(path)) {
    return *bytes;
  }
  std::error_code error;
  // When even existence cannot be told, the file counts as there.
  if (std::filesystem::exists(path, error) || error) {
    throw WriteError::ToFile(path);
  }
  return {};
}

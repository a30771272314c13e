#include "settings/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "core/errors.h"

std::optional<std::string> ReadFrom(int fd, std::size_t expected_size, std::size_t limit) {
  // One byte to spare, so that the read that finds the end needs no more room.
  std::string bytes(std::min(limit, expected_size + 1), '\0');
  std::size_t done = 0;
  while (done < limit) {
    if (done == bytes.size()) {
      bytes.resize(std::min(limit, 2 * done + 4096));
    }
    const ssize_t count = read(fd, bytes.data() + done, bytes.size() - done);
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count < 0) {
      return std::nullopt;
    }
    if (count == 0) {
      break;
    }
    done += static_cast<std::size_t>(count);
  }
  bytes.resize(done);
  return bytes;
}

std::optional<std::string> ReadFileBytes(const std::string& path) {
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
  if (std::filesystem::exists(path, error) || error) {
    throw WriteError::ToFile(path);
  }
  return {};
}

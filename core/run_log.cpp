#include "core/run_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace {

int OpenForAppending(const std::string& path) {
  return open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
}

}  // namespace

RunLog::RunLog(std::string path, Clock now) : path_(std::move(path)), now_(std::move(now)) {}

void RunLog::Write(std::string_view text) const {
  std::string line = now_() + "\t";
  for (const char c : text) {
    line += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? ' ' : c;
  }
  line += '\n';

  int fd = OpenForAppending(path_);
  if (fd < 0 && errno == ENOENT) {
    // The first line, or the folder was removed meanwhile.
    std::error_code ignored;
    const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
    if (std::filesystem::create_directories(folder, ignored)) {
      std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ignored);
    }
    fd = OpenForAppending(path_);
  }
  struct stat status {};
  if (fd >= 0 && fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0 &&
      static_cast<std::uintmax_t>(status.st_size) + line.size() > kMaxBytes) {
    close(fd);
    std::rename(path_.c_str(), (path_ + ".1").c_str());
    fd = OpenForAppending(path_);
  }
  if (fd < 0) {
    return;
  }
  // One write of the whole line: appended at once, never interleaved with another.
  (void)!write(fd, line.data(), line.size());
  close(fd);
}

std::string RunLog::LocalTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  return std::string(text, std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local));
}

#include "core/run_log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "core/calendar.h"
#include "core/file_descriptor.h"
#include "core/text_excerpt.h"

namespace {

namespace fs = std::filesystem;

// The longest the writing window's settings file is shown on a line.
constexpr std::size_t kMaxSourceBytes = 256;

// Why something at `what` cannot be used; empty when it can.
using Refusal = std::string;

Refusal OfOurs(int fd) {
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    return std::strerror(errno);
  }
  if (info.st_uid != geteuid()) {
    return "it belongs to another user";
  }
  return {};
}

// The folder's parent as the path has it (a link there is the user's own
// choice); the folder itself made when missing and never reached through a link.
FileDescriptor OpenFolder(const fs::path& folder, Refusal& why) {
  const fs::path parent = folder.has_parent_path() ? folder.parent_path() : fs::path(".");
  std::error_code ignored;
  fs::create_directories(parent, ignored);
  const FileDescriptor above(open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!above.IsOpen()) {
    why = parent.string() + ": " + std::strerror(errno);
    return {};
  }
  const std::string name = folder.filename().string();
  if (mkdirat(above.Get(), name.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
    why = folder.string() + ": " + std::strerror(errno);
    return {};
  }
  FileDescriptor opened(openat(above.Get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!opened.IsOpen()) {
    why = folder.string() + (errno == ELOOP || errno == ENOTDIR ? ": it is a link or no folder, which is never followed"
                                                                : std::string(": ") + std::strerror(errno));
    return {};
  }
  if (Refusal refused = OfOurs(opened.Get()); !refused.empty()) {
    why = folder.string() + ": " + refused;
    return {};
  }
  return opened;
}

// Never waits: a named pipe without a reader fails at once (ENXIO), one with a
// reader is refused by the check after.
FileDescriptor OpenFile(int folder, const std::string& name, struct stat& info, Refusal& why) {
  FileDescriptor file(openat(folder, name.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                             S_IRUSR | S_IWUSR));
  if (!file.IsOpen()) {
    why = errno == ELOOP   ? "it is a symbolic link, which is never followed"
          : errno == ENXIO ? "it is a named pipe or a device"
                           : std::strerror(errno);
    return {};
  }
  if (fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    why = "it is not a regular file";
    return {};
  }
  if (Refusal refused = OfOurs(file.Get()); !refused.empty()) {
    why = refused;
    return {};
  }
  return file;
}

// Moves the full file aside, unless another process (a window on another settings
// file) is doing so or has done so already: the file must still be the one in the
// folder under its name.
bool MoveAside(int folder, const std::string& name, int file, const struct stat& info) {
  if (flock(file, LOCK_EX | LOCK_NB) != 0) {
    return true;
  }
  struct stat now {};
  if (fstatat(folder, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 || now.st_dev != info.st_dev ||
      now.st_ino != info.st_ino) {
    return true;
  }
  return renameat(folder, name.c_str(), folder, (name + ".1").c_str()) == 0;
}

}  // namespace

RunLog::RunLog(std::string path, Clock now, std::string source)
    : path_(std::move(path)), now_(std::move(now)), source_(std::move(source)) {}

void RunLog::Write(std::string_view text) const {
  if (path_.empty()) {
    Complain("there is no folder for the record (HOME or XDG_STATE_HOME)");
    return;
  }
  std::string line = now_() + "\t";
  if (!source_.empty()) {
    line += OneLine(source_, kMaxSourceBytes) + "\t";
  }
  line += OneLine(text, kMaxLineBytes - 1 - std::min(line.size(), kMaxLineBytes / 2));
  line += '\n';

  const fs::path file_path = path_;
  const std::string name = file_path.filename().string();
  Refusal why;
  const FileDescriptor folder = OpenFolder(file_path.parent_path(), why);
  if (!folder.IsOpen()) {
    Complain(why);
    return;
  }
  struct stat info {};
  FileDescriptor file = OpenFile(folder.Get(), name, info, why);
  if (file.IsOpen() && info.st_size > 0 && static_cast<std::uintmax_t>(info.st_size) + line.size() > kMaxBytes) {
    // A file that cannot be moved aside is full: nothing more goes into it.
    const bool moved = MoveAside(folder.Get(), name, file.Get(), info);
    file.Close();
    if (moved) {
      file = OpenFile(folder.Get(), name, info, why);
    } else {
      why = "it is full and cannot be moved to " + name + ".1";
    }
  }
  if (!file.IsOpen()) {
    Complain(why);
    return;
  }
  // One write of the whole line: appended at once, never interleaved with another.
  (void)!write(file.Get(), line.data(), line.size());
}

void RunLog::Complain(const std::string& why) const {
  if (why == last_complaint_) {
    return;
  }
  last_complaint_ = why;
  std::fprintf(stderr, "velmora: the runs are not recorded in %s: %s\n", OneLine(path_, kMaxSourceBytes).c_str(),
               OneLine(why, kMaxLineBytes).c_str());
}

std::string RunLog::LocalTime() {
  const std::time_t now = std::time(nullptr);
  const std::tm local = LocalParts(now);
  char text[32];
  return std::string(text, std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local));
}

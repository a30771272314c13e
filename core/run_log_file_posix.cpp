#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/file_descriptor.h"
#include "core/run_log_file.h"

namespace {

namespace fs = std::filesystem;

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

}  // namespace

const char* const kRunLogFolderSetting = "HOME or XDG_STATE_HOME";

struct RunLogFile::Handles {
  FileDescriptor folder;
  FileDescriptor file;
  struct stat info {};
};

RunLogFile::RunLogFile() : handles_(std::make_unique<Handles>()) {}

RunLogFile::~RunLogFile() = default;

std::string RunLogFile::Open(const std::string& path) {
  const fs::path file_path = path;
  name_ = file_path.filename().string();
  Refusal why;
  handles_->folder = OpenFolder(file_path.parent_path(), why);
  return handles_->folder.IsOpen() ? Reopen() : why;
}

std::string RunLogFile::Reopen() {
  Refusal why;
  handles_->file = OpenFile(handles_->folder.Get(), name_, handles_->info, why);
  size_ = handles_->file.IsOpen() ? static_cast<std::uintmax_t>(handles_->info.st_size) : 0;
  return why;
}

std::uintmax_t RunLogFile::Size() const { return size_; }

const std::string& RunLogFile::Name() const { return name_; }

// The file must still be the one in the folder under its name.
bool RunLogFile::MoveAside() {
  FileDescriptor file = std::move(handles_->file);
  if (flock(file.Get(), LOCK_EX | LOCK_NB) != 0) {
    return true;
  }
  const int folder = handles_->folder.Get();
  struct stat now {};
  if (fstatat(folder, name_.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 || now.st_dev != handles_->info.st_dev ||
      now.st_ino != handles_->info.st_ino) {
    return true;
  }
  return renameat(folder, name_.c_str(), folder, (name_ + ".1").c_str()) == 0;
}

std::string RunLogFile::Append(std::string_view line) const {
  // O_APPEND: the whole line goes at the end at once.
  (void)!write(handles_->file.Get(), line.data(), line.size());
  return {};
}

#include "settings/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <utility>

#include "core/errors.h"
#include "settings/descriptor_io.h"

namespace {

namespace fs = std::filesystem;

// A save writes the new bytes to a hidden file beside the target, named after it,
// and renames that into the target's place. A save killed in between leaves the
// hidden file behind; the next save of the same file knows it by its name.
constexpr std::string_view kSavingInfix = ".saving-";
constexpr std::string_view kUniqueSuffix = "XXXXXX";

std::string TemporaryPrefix(const fs::path& target) {
  // Built by appending: for a literal prepended to a temporary string, GCC 12's
  // optimiser reports an overlap in memcpy that cannot happen (-Wrestrict).
  std::string prefix = ".";
  prefix.append(target.filename().string()).append(kSavingInfix);
  return prefix;
}

// Removes what killed saves of `target` left, and nothing else: only regular files
// of exactly that name with mkstemp's six characters after it.
void RemoveLeftovers(const fs::path& target) {
  const std::string prefix = TemporaryPrefix(target);
  std::error_code error;
  for (fs::directory_iterator entry(target.parent_path(), error), end; !error && entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (name.size() == prefix.size() + kUniqueSuffix.size() && name.starts_with(prefix) &&
        entry->symlink_status(error).type() == fs::file_type::regular) {
      fs::remove(entry->path(), error);
    }
  }
}

// Writes `bytes` with `mode` to a new hidden file beside `target` and gives its
// name. Throws WriteError naming `path`.
std::string WriteBeside(const fs::path& target, const std::string& bytes, mode_t mode, const std::string& path) {
  RemoveLeftovers(target);
  std::string temporary = (target.parent_path() / (TemporaryPrefix(target) + std::string(kUniqueSuffix))).string();
  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    throw WriteError::ToFile(path);
  }
  const bool written = fchmod(fd, mode) == 0 && WriteAllBytes(fd, bytes) && fsync(fd) == 0;
  const bool closed = close(fd) == 0;
  if (!written || !closed) {
    unlink(temporary.c_str());
    throw WriteError::ToFile(path);
  }
  return temporary;
}

// The new name itself reaches the disk with the folder.
void SyncFolderOf(const fs::path& target) {
  if (const int folder = open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); folder >= 0) {
    fsync(folder);
    close(folder);
  }
}

}  // namespace

void ReplaceFile(const std::string& path, const std::string& bytes) {
  std::error_code error;
  fs::path target = path;
  if (fs::is_symlink(target, error)) {
    target = fs::canonical(target, error);
    if (error) {
      throw WriteError::ToFile(path);
    }
  }
  mode_t mode = S_IRUSR | S_IWUSR;
  struct stat old {};
  if (stat(target.c_str(), &old) == 0) {
    mode = old.st_mode & 07777;
  }
  const std::string temporary = WriteBeside(target, bytes, mode, path);
  if (rename(temporary.c_str(), target.c_str()) != 0) {
    unlink(temporary.c_str());
    throw WriteError::ToFile(path);
  }
  SyncFolderOf(target);
}

bool CreateWholeFile(const std::string& path, const std::string& bytes) {
  const std::string temporary = WriteBeside(path, bytes, S_IRUSR | S_IWUSR, path);
  // A second name for the written file, which the system refuses to give when the
  // name is taken (by anything, a link included).
  const int linked = link(temporary.c_str(), path.c_str());
  const int why = errno;
  unlink(temporary.c_str());
  if (linked != 0 && why == EEXIST) {
    return false;
  }
  if (linked != 0) {
    throw WriteError::ToFile(path, std::strerror(why));
  }
  SyncFolderOf(path);
  return true;
}

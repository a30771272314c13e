#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// The record's file work for RunLog, one source per system: the file opened for
// appending in a folder of the user's own, made when missing, and anything else in
// the place of either refused, never followed, opened or waited on.
class RunLogFile {
 public:
  RunLogFile();
  RunLogFile(const RunLogFile&) = delete;
  RunLogFile& operator=(const RunLogFile&) = delete;
  ~RunLogFile();

  // Empty when the file at `path` is open; otherwise why it is not.
  [[nodiscard]] std::string Open(const std::string& path);
  // Opens the file anew in the folder already open, after MoveAside.
  [[nodiscard]] std::string Reopen();

  // Its size when opened.
  [[nodiscard]] std::uintmax_t Size() const;
  // The file's name in its folder.
  [[nodiscard]] const std::string& Name() const;

  // Moves the open file to "<name>.1", replacing the one there, unless another
  // process (a window on another settings file) is doing so or has done so
  // already. Closes the file either way; false when it cannot be moved.
  [[nodiscard]] bool MoveAside();

  // Appends the whole of `line` at the end in one write, never interleaved with
  // another writer's. Empty when written or lost to the system alone (a full
  // disk); otherwise why it was not.
  [[nodiscard]] std::string Append(std::string_view line) const;

 private:
  struct Handles;
  std::unique_ptr<Handles> handles_;
  std::string name_;
  std::uintmax_t size_ = 0;
};

// What names the record's folder, for the complaint when there is none.
extern const char* const kRunLogFolderSetting;

#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// A small record of what the cycle did, for a user back after an hour: one line
// per status it showed, after the local time. It never holds the password: only
// status texts are written, and they never quote a field.
//
// Capped in size: a line that would take the file past kMaxBytes moves it to
// "<path>.1" (replacing the one there) and starts it anew. Writing is best effort:
// a record that cannot be written never stops the cycle.
class RunLog {
 public:
  static constexpr std::uintmax_t kMaxBytes = 256 * 1024;
  using Clock = std::function<std::string()>;

  // `path` is the file; its folder is made (mode 0700) when missing. `now` gives
  // the time each line starts with.
  explicit RunLog(std::string path, Clock now = LocalTime);

  // Appends "<time>\t<text>"; control characters in `text` become spaces, so a
  // line is always one line.
  void Write(std::string_view text) const;

  // "2026-12-15 19:45:03", the local time now.
  [[nodiscard]] static std::string LocalTime();

 private:
  std::string path_;
  Clock now_;
};

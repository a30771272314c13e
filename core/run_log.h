#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// A small record of what the cycle did, for a user back after a night: one line
// per status it showed, after the local time. It never holds the password: only
// status texts are written, and they never quote a field.
//
// Capped in size: a line that would take the file past kMaxBytes moves it to
// "<path>.1" (replacing the one there) and starts it anew, so the two hold at
// least the last kMaxBytes of lines. Writing is best effort and never waits: a
// record that cannot be written never stops the cycle, and says why once on
// standard error.
//
// The record's folder and file are the user's own: a link (or a junction) in the
// place of either, a named pipe, a device or, on POSIX, a file of another user is
// refused, never followed, opened or waited on.
class RunLog {
 public:
  // No line is longer, its newline included: a text that does not fit is cut.
  static constexpr std::size_t kMaxLineBytes = 1024;
  // A day of rounds a second apart, each with a line of up to this length, fits
  // in one file.
  static constexpr std::uintmax_t kDayOfRounds = 24 * 60 * 60;
  static constexpr std::uintmax_t kRoundLineBytes = 192;
  static constexpr std::uintmax_t kMaxBytes = 16 * 1024 * 1024;
  static_assert(kMaxBytes >= kDayOfRounds * kRoundLineBytes);
  using Clock = std::function<std::string()>;

  // `path` is the file, in a folder of its own that is made (mode 0700 on POSIX)
  // when missing; on Windows a full path on a drive. Empty, nothing is recorded. `now` gives the time each line starts
  // with. A `source` that is not empty follows the time on every line: which of
  // several windows wrote it.
  explicit RunLog(std::string path, Clock now = LocalTime, std::string source = {});

  // Appends "<time>\t[<source>\t]<text>": control characters, line separators
  // and direction controls are escaped (OneLine), so a line is always one line.
  void Write(std::string_view text) const;

  // "2026-12-15 19:45:03", the local time now.
  [[nodiscard]] static std::string LocalTime();

 private:
  // Says on standard error why nothing is recorded, once for each reason.
  void Complain(const std::string& why) const;

  std::string path_;
  Clock now_;
  std::string source_;
  mutable std::string last_complaint_;
};

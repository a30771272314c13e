/*
 * Builds one capped line, then opens the file anew for each Write, so a file moved aside by
 * another window is not written to by a stale handle. A step that fails leaves its reason in
 * `why`, which skips the later steps and goes to Complain.
 */
#include "core/run_log.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "core/calendar.h"
#include "core/run_log_file.h"
#include "core/text_excerpt.h"

namespace {

// The longest the writing window's settings file is shown on a line.
constexpr std::size_t kMaxSourceBytes = 256;

}  // namespace

RunLog::RunLog(std::string path, Clock now, std::string source)
    : path_(std::move(path)), now_(std::move(now)), source_(std::move(source)) {}

void RunLog::Write(std::string_view text) const {
  if (path_.empty()) {
    Complain(std::string("there is no folder for the record (") + kRunLogFolderSetting + ")");
    return;
  }
  std::string line = now_() + "\t";
  if (!source_.empty()) {
    line += OneLine(source_, kMaxSourceBytes) + "\t";
  }
  // One byte is kept for the newline: after a 19-byte time and its tab, the text may take 1024 - 1
  // - 20 = 1003 bytes. The min keeps the unsigned subtraction from wrapping under a long prefix.
  line += OneLine(text, kMaxLineBytes - 1 - std::min(line.size(), kMaxLineBytes / 2));
  line += '\n';

  RunLogFile file;
  std::string why = file.Open(path_);
  // An empty file is never moved aside, and a line that brings the size to exactly kMaxBytes still
  // fits.
  if (why.empty() && file.Size() > 0 && file.Size() + line.size() > kMaxBytes) {
    // A file that cannot be moved aside is full: nothing more goes into it.
    why = file.MoveAside() ? file.Reopen() : "it is full and cannot be moved to " + file.Name() + ".1";
  }
  if (why.empty()) {
    why = file.Append(line);
  }
  if (!why.empty()) {
    Complain(why);
  }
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
  // strftime returns the length it wrote, so the string takes just those bytes.
  return std::string(text, std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local));
}

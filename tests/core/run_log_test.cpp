#include "core/run_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "tests/core/run_log_fixture.h"

namespace {

namespace fs = std::filesystem;

TEST_F(RunLogTest, WritesEachTextAsOneLineAfterTheTimeInAFolderOfItsOwn) {
  log.Write("Sayfa açılamadı (HTTP 503), 10 saniye bekleniyor");
  log.Write("satır\nkırığı\tve\x7f sekme");
  // Line and paragraph separators and direction controls from a page, escaped like
  // the other control characters.
  log.Write("a\u2028b\u2029c\u202Ed\u2066e\u200Ff\u061Cg\u202Ah\u2069i");
  // Read in binary: the same bytes on every system, no "\r\n" on Windows.
  EXPECT_EQ(ReadWholeFile(file),
            "2026-12-15 19:45:03\tSayfa açılamadı (HTTP 503), 10 saniye bekleniyor\n"
            "2026-12-15 19:45:03\tsatır\\nkırığı\\tve\\x7f sekme\n"
            "2026-12-15 19:45:03\ta\\x2028b\\x2029c\\x202ed\\x2066e\\x200ff\\x061cg\\x202ah\\x2069i\n");
}

TEST_F(RunLogTest, AWindowOnAnotherSettingsFileNamesItOnEachLine) {
  const RunLog other(file, FixedTime, "/home/ayşe/ikinci.ini");
  other.Write("Hazır");
  EXPECT_EQ(ReadWholeFile(file), "2026-12-15 19:45:03\t/home/ayşe/ikinci.ini\tHazır\n");
}

// A page's text of any length, in a status (a wait field of 10 000 characters), or
// a settings file's name as long as the system allows.
TEST_F(RunLogTest, EveryLineIsBounded) {
  const std::string huge(10'000, '9');
  const RunLog other(file, FixedTime, "/" + std::string(4000, 'd') + "/ikinci.ini");
  for (const RunLog* writer : std::initializer_list<const RunLog*>{&log, &other}) {
    fs::remove(file);
    writer->Write("Sayfa açılamadı, " + huge + " saniye bekleniyor");
    const std::string line = ReadWholeFile(file);
    EXPECT_LE(line.size(), RunLog::kMaxLineBytes);
    EXPECT_TRUE(line.ends_with("…\n")) << line;
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
  }
}

TEST_F(RunLogTest, PastItsCapTheFileMovesAsideAndStartsAnew) {
  const std::string text(999, 'x');
  const std::uintmax_t lines = 2 * RunLog::kMaxBytes / 1000;
  for (std::uintmax_t i = 0; i < lines; ++i) {
    log.Write(text);
  }
  const std::uintmax_t now = fs::file_size(file);
  const std::uintmax_t before = fs::file_size(file + ".1");
  EXPECT_LE(now, RunLog::kMaxBytes);
  EXPECT_LE(before, RunLog::kMaxBytes);
  EXPECT_GT(before, RunLog::kMaxBytes - RunLog::kMaxLineBytes);
  // Whole lines only, in both.
  const std::uintmax_t line = 20 + text.size() + 1;
  EXPECT_EQ(now % line, 0u);
  EXPECT_EQ(before % line, 0u);
}

// Two windows (on two settings files) writing at once past the cap: each line
// whole, and the file moved aside once, so that no line is lost.
TEST_F(RunLogTest, TwoWindowsAtOnceMoveTheFileAsideOnceAndNeverCutALine) {
  const std::string text(999, 'x');
  const std::uintmax_t line = 20 + 2 + text.size() + 1;
  const std::uintmax_t lines_each = 3 * RunLog::kMaxBytes / 4 / line;
  std::vector<std::thread> windows;
  for (const char* source : {"1", "2"}) {
    windows.emplace_back([&, source] {
      const RunLog window(file, FixedTime, source);
      for (std::uintmax_t i = 0; i < lines_each; ++i) {
        window.Write(text);
      }
    });
  }
  for (std::thread& window : windows) {
    window.join();
  }
  std::size_t whole = 0;
  for (const std::string& written : {ReadWholeFile(file + ".1"), ReadWholeFile(file)}) {
    EXPECT_EQ(written.size() % line, 0u);
    for (std::size_t at = 0; at + line <= written.size(); at += line) {
      const std::string_view one = std::string_view(written).substr(at, line);
      whole += one == "2026-12-15 19:45:03\t1\t" + text + "\n" || one == "2026-12-15 19:45:03\t2\t" + text + "\n";
    }
  }
  EXPECT_EQ(whole, 2 * lines_each);
}

TEST_F(RunLogTest, APlaceItCannotWriteIsNoError) {
  testing::internal::CaptureStderr();
  std::ofstream(temporary.Path() + "/state");
  const RunLog under_a_file(file);
  EXPECT_NO_THROW(under_a_file.Write("Hazır"));
  // No folder for it at all: said once.
  const RunLog nowhere("");
  nowhere.Write("Hazır");
  nowhere.Write("Hazır");
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
  EXPECT_NE(said.find("no folder for the record"), std::string::npos) << said;
}

}  // namespace

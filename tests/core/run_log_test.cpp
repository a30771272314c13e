#include "core/run_log.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <string>

#include "core/file_descriptor.h"
#include "harness/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

std::string FixedTime() { return "2026-12-15 19:45:03"; }

class RunLogTest : public testing::Test {
 protected:
  TemporaryFolder temporary;
  const std::string folder = temporary.Path() + "/state/velmora";
  const std::string file = folder + "/velmora.log";
  RunLog log{file, FixedTime};
};

TEST_F(RunLogTest, WritesEachTextAsOneLineAfterTheTimeInAFolderOfItsOwn) {
  log.Write("Sayfa açılamadı (HTTP 503), 10 saniye bekleniyor");
  log.Write("satır\nkırığı\tve\x7f sekme");
  // Line and paragraph separators and direction controls from a page, escaped like
  // the other control characters.
  log.Write("a\u2028b\u2029c\u202Ed\u2066e\u200Ff\u061Cg\u202Ah\u2069i");
  EXPECT_EQ(ReadWholeFile(file),
            "2026-12-15 19:45:03\tSayfa açılamadı (HTTP 503), 10 saniye bekleniyor\n"
            "2026-12-15 19:45:03\tsatır\\nkırığı\\tve\\x7f sekme\n"
            "2026-12-15 19:45:03\ta\\x2028b\\x2029c\\x202ed\\x2066e\\x200ff\\x061cg\\x202ah\\x2069i\n");
  struct stat made {};
  ASSERT_EQ(stat(folder.c_str(), &made), 0);
  EXPECT_EQ(made.st_mode & 0777, 0700u);
  struct stat written {};
  ASSERT_EQ(stat(file.c_str(), &written), 0);
  EXPECT_EQ(written.st_mode & 0777, 0600u);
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

// What may stand in the record's place, put there by the test; false when this
// system does not let the test make it.
struct Place {
  const char* what;
  std::function<bool(const std::string& record_folder, const std::string& record, const std::string& elsewhere)> make;
};

// Each is refused without waiting, nothing is written through it, and standard
// error says why once. The check runs in a child that a blocked open would keep
// waiting until the alarm ends it.
TEST_F(RunLogTest, APlaceThatIsNotOursIsRefusedWithoutWaiting) {
  const Place places[] = {
      {"a named pipe", [](auto&, auto& record, auto&) { return mkfifo(record.c_str(), 0600) == 0; }},
      {"a link to a file",
       [](auto&, auto& record, auto& elsewhere) { return symlink((elsewhere + "/x").c_str(), record.c_str()) == 0; }},
      {"a link to a device", [](auto&, auto& record, auto&) { return symlink("/dev/null", record.c_str()) == 0; }},
      {"a device",
       [](auto&, auto& record, auto&) { return mknod(record.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0; }},
      {"a folder replaced by a link",
       [](auto& record_folder, auto&, auto& elsewhere) {
         fs::remove(record_folder);
         return symlink(elsewhere.c_str(), record_folder.c_str()) == 0;
       }},
      {"a file of another user",
       [](auto&, auto& record, auto&) {
         const FileDescriptor made(open(record.c_str(), O_CREAT | O_WRONLY, 0600));
         return chown(record.c_str(), 4242, 4242) == 0;
       }},
  };
  for (const Place& place : places) {
    SCOPED_TRACE(place.what);
    const TemporaryFolder scratch;
    const std::string elsewhere = scratch.Path() + "/elsewhere";
    fs::remove_all(temporary.Path() + "/state");
    fs::create_directories(folder);
    fs::create_directories(elsewhere);
    if (!place.make(folder, file, elsewhere)) {
      std::cout << "not tried here (needs root): " << place.what << "\n";
      continue;
    }
    const struct stat before = [&] {
      struct stat info {};
      lstat(file.c_str(), &info);
      return info;
    }();
    // A reader on the pipe, so that a write would not fail by itself either.
    const FileDescriptor reader(S_ISFIFO(before.st_mode) ? open(file.c_str(), O_RDONLY | O_NONBLOCK) : -1);
    for (const bool with_reader : {false, true}) {
      if (with_reader && !reader.IsOpen()) {
        continue;
      }
      testing::internal::CaptureStderr();
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        alarm(10);
        log.Write("Hazır");
        log.Write("Hazır");
        _exit(0);
      }
      int status = 0;
      waitpid(child, &status, 0);
      const std::string said = testing::internal::GetCapturedStderr();
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
      EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
      EXPECT_TRUE(said.starts_with("velmora: the runs are not recorded in " + file + ": ")) << said;
    }
    if (reader.IsOpen()) {
      char byte = 0;
      EXPECT_LE(read(reader.Get(), &byte, 1), 0);
    }
    EXPECT_TRUE(fs::is_empty(elsewhere));
    if (S_ISREG(before.st_mode)) {
      EXPECT_EQ(fs::file_size(file), 0u);
    }
  }
}

TEST_F(RunLogTest, APlaceItCannotWriteIsNoError) {
  testing::internal::CaptureStderr();
  const RunLog under_a_file("/dev/null/velmora/velmora.log");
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

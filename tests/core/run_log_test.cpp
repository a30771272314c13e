#include "core/run_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "harness/temporary_folder.h"

namespace {

class RunLogTest : public testing::Test {
 protected:
  TemporaryFolder temporary;
  const std::string file = temporary.Path() + "/state/velmora/velmora.log";
  RunLog log{file, [] { return std::string("2026-12-15 19:45:03"); }};
};

TEST_F(RunLogTest, WritesEachTextAsOneLineAfterTheTimeInAFolderOfItsOwn) {
  log.Write("Sayfa açılamadı (HTTP 503), 10 saniye bekleniyor");
  log.Write("satır\nkırığı\tve\x7f sekme");
  EXPECT_EQ(ReadWholeFile(file),
            "2026-12-15 19:45:03\tSayfa açılamadı (HTTP 503), 10 saniye bekleniyor\n"
            "2026-12-15 19:45:03\tsatır kırığı ve  sekme\n");
  struct stat folder {};
  ASSERT_EQ(stat(std::filesystem::path(file).parent_path().c_str(), &folder), 0);
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
  struct stat written {};
  ASSERT_EQ(stat(file.c_str(), &written), 0);
  EXPECT_EQ(written.st_mode & 0777, 0600u);
}

TEST_F(RunLogTest, PastItsCapTheFileMovesAsideAndStartsAnew) {
  const std::string text(999, 'x');
  const std::uintmax_t lines = 2 * RunLog::kMaxBytes / 1000;
  for (std::uintmax_t i = 0; i < lines; ++i) {
    log.Write(text);
  }
  const std::uintmax_t now = std::filesystem::file_size(file);
  const std::uintmax_t before = std::filesystem::file_size(file + ".1");
  EXPECT_LE(now, RunLog::kMaxBytes);
  EXPECT_LE(before, RunLog::kMaxBytes);
  EXPECT_GT(before, RunLog::kMaxBytes - 1100);
  // Whole lines only, in both.
  const std::uintmax_t line = 20 + text.size() + 1;
  EXPECT_EQ(now % line, 0u);
  EXPECT_EQ(before % line, 0u);
}

TEST_F(RunLogTest, APlaceItCannotWriteIsNoError) {
  RunLog under_a_file("/dev/null/velmora/velmora.log");
  EXPECT_NO_THROW(under_a_file.Write("Hazır"));
  // A link in its place is not followed.
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  const std::string target = temporary.Path() + "/target";
  ASSERT_EQ(symlink(target.c_str(), file.c_str()), 0);
  log.Write("Hazır");
  EXPECT_FALSE(std::filesystem::exists(target));
}

}  // namespace

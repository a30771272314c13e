#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/file_size_signal.h"
#include "settings/atomic_file.h"
#include "settings/file_read.h"
#include "tests/settings/folder_fixture.h"

namespace {

namespace fs = std::filesystem;

using AtomicFile = FolderTest;

TEST_F(AtomicFile, ReplacingKeepsPermissionsAndFollowsALink) {
  const std::string fresh = folder + "/new.ini";
  ReplaceFile(fresh, "a=1\n");
  EXPECT_EQ(ReadWholeFile(fresh), "a=1\n");
  EXPECT_EQ(Mode(fresh), 0600u);

  chmod(fresh.c_str(), 0640);
  ReplaceFile(fresh, "a=2\n");
  EXPECT_EQ(ReadWholeFile(fresh), "a=2\n");
  EXPECT_EQ(Mode(fresh), 0640u);

  const std::string link = folder + "/link.ini";
  fs::create_symlink(fresh, link);
  ReplaceFile(link, "a=3\n");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadWholeFile(fresh), "a=3\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
}

TEST_F(AtomicFile, AFailedReplaceNamesTheFileAndLeavesNoTrace) {
  const std::string missing_folder = folder + "/yok/Velmora.ini";
  try {
    ReplaceFile(missing_folder, "a=1\n");
    FAIL() << "wrote into a missing folder";
  } catch (const WriteError& e) {
    EXPECT_STREQ(e.what(), ("Unable to write to " + missing_folder).c_str());
  }
  EXPECT_TRUE(fs::is_empty(folder));
  EXPECT_EQ(ReadFileForUpdate(folder + "/none.ini"), "");
  EXPECT_EQ(ReadFileBytes(folder + "/none.ini"), std::nullopt);
  EXPECT_THROW((void)ReadFileForUpdate(folder), WriteError);
}

TEST_F(AtomicFile, ASaveRemovesWhatKilledSavesOfTheSameFileLeftAndNothingElse) {
  const std::string file = folder + "/Velmora.ini";
  const std::vector<std::string> kept = {"Velmora.ini.backup", ".Velmora.ini.saving-1234567",
                                         ".Other.ini.saving-abcdef", "Velmora.key"};
  for (const std::string& name : kept) {
    ReplaceFile(folder + "/" + name, "x");
  }
  fs::create_directory(folder + "/.Velmora.ini.saving-folder");
  std::ofstream(folder + "/.Velmora.ini.saving-a1B2c3") << "[Velmora]\nBekle=";
  std::ofstream(folder + "/.Velmora.ini.saving-zzzzzz") << "";

  ReplaceFile(file, "a=1\n");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".Other.ini.saving-abcdef", ".Velmora.ini.saving-1234567",
                                             ".Velmora.ini.saving-folder", "Velmora.ini", "Velmora.ini.backup",
                                             "Velmora.key"}));
}

// A save past the file-size limit (ulimit -f) is a write error like any other: the
// process goes on and no temporary file is left. Checked in a child, which the
// limit's signal would otherwise end.
TEST_F(AtomicFile, ASaveBeyondTheFileSizeLimitFailsWithAWriteError) {
  const std::string path = folder + "/Velmora.ini";
  ExpectChildSucceeds([&] {
    IgnoreFileSizeSignal();
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 1 << 20;
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
      ReplaceFile(path, std::string(2 << 20, 'x'));
    } catch (const WriteError& e) {
      return e.what() == "Unable to write to " + path ? 0 : 2;
    }
    return 1;
  });
  EXPECT_TRUE(fs::is_empty(folder));
}

}  // namespace

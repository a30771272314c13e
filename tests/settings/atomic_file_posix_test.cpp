#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/errors.h"
#include "core/file_size_signal.h"
#include "settings/atomic_file.h"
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

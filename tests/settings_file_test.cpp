/*
 * Checks, on real files in a temporary folder, where the settings and key files are placed, how a
 * file is replaced and when a key file is accepted. Files are written and read back through the
 * application's own functions, while Mode asks the system for the permissions they ended up with.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/errors.h"
#include "app/key_file.h"
#include "app/settings_file.h"
#include "temporary_folder.h"

namespace {

namespace fs = std::filesystem;

class FilesTest : public testing::Test {
 protected:
  // Follows a link to its target, as stat does. The mask drops the file type, so a regular file
  // open to its owner alone gives 0600.
  static mode_t Mode(const std::string& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 07777;
  }

  // Must stay before folder, whose initialiser reads it: members are initialised in the order of
  // declaration.
  TemporaryFolder temporary;
  const std::string folder = temporary.Path();
};

TEST_F(FilesTest, TheSettingsFileLivesInTheConfigurationFolder) {
  setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
  EXPECT_EQ(GetSettingsFileName(), folder + "/config/Velmora.ini");
  EXPECT_TRUE(fs::is_directory(folder + "/config"));
  EXPECT_EQ(GetKeyFileName(folder + "/config/Velmora.ini"), folder + "/config/Velmora.key");

  // A relative XDG_CONFIG_HOME is passed over as if unset, so HOME decides here and below.
  setenv("XDG_CONFIG_HOME", "relative/path", 1);
  setenv("HOME", folder.c_str(), 1);
  EXPECT_EQ(GetSpecialFolderPath(), folder + "/.config");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(GetSpecialFolderPath(), folder + "/.config");
}

TEST_F(FilesTest, ReplacingKeepsPermissionsAndFollowsALink) {
  const std::string fresh = folder + "/new.ini";
  ReplaceFile(fresh, "a=1\n");
  EXPECT_EQ(ReadWholeFile(fresh), "a=1\n");
  EXPECT_EQ(Mode(fresh), 0600u);

  // 0640 differs from the 0600 a new file gets, so the check below tells kept permissions from
  // fresh ones.
  chmod(fresh.c_str(), 0640);
  ReplaceFile(fresh, "a=2\n");
  EXPECT_EQ(ReadWholeFile(fresh), "a=2\n");
  EXPECT_EQ(Mode(fresh), 0640u);

  const std::string link = folder + "/link.ini";
  fs::create_symlink(fresh, link);
  ReplaceFile(link, "a=3\n");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadWholeFile(fresh), "a=3\n");
  // Just new.ini and link.ini: no working file is left beside them.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
}

TEST_F(FilesTest, AFailedReplaceNamesTheFileAndLeavesNoTrace) {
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
  // A folder exists but cannot be read as a file: an error, unlike the missing file above, which
  // reads as empty.
  EXPECT_THROW((void)ReadFileForUpdate(folder), WriteError);
}

TEST_F(FilesTest, AKeyFileIsUsedOnlyWhenNobodyElseCanReadIt) {
  const std::string path = folder + "/Velmora.key";
  const SecretKey key = CreateKeyFile(path);
  EXPECT_EQ(Mode(path), 0600u);
  const auto loaded = LoadKeyFile(path);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->ToText(), key.ToText());

  chmod(path.c_str(), 0644);
  EXPECT_FALSE(LoadKeyFile(path));
  // An existing file is never overwritten, even one that is refused.
  const std::string before = ReadWholeFile(path);
  EXPECT_THROW((void)CreateKeyFile(path), WriteError);
  EXPECT_EQ(ReadWholeFile(path), before);

  // Acceptable permissions again, so that the link is the only reason for the refusal below.
  chmod(path.c_str(), 0600);
  const std::string link = folder + "/link.key";
  fs::create_symlink(path, link);
  EXPECT_FALSE(LoadKeyFile(link));
  EXPECT_FALSE(LoadKeyFile(folder + "/none.key"));
}

}  // namespace

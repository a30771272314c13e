#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/settings/key_file.h"
#include "core/errors.h"
#include "tests/folder_fixture.h"

namespace {

namespace fs = std::filesystem;

using KeyFile = FolderTest;

TEST_F(KeyFile, AKeyFileIsUsedOnlyWhenNobodyElseCanReadIt) {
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

  chmod(path.c_str(), 0600);
  const std::string link = folder + "/link.key";
  fs::create_symlink(path, link);
  EXPECT_FALSE(LoadKeyFile(link));
  EXPECT_FALSE(LoadKeyFile(folder + "/none.key"));
}

// The check runs in a child that a blocked open would keep waiting until the alarm
// ends it.
TEST_F(KeyFile, ANamedPipeInTheKeyFilesPlaceIsRefusedWithoutWaiting) {
  const std::string path = folder + "/Velmora.key";
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  ExpectChildSucceeds([&] {
    alarm(10);
    return LoadKeyFile(path) ? 1 : 0;
  });
}

}  // namespace

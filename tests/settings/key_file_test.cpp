#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "core/errors.h"
#include "settings/key_file.h"
#include "tests/settings/folder_fixture.h"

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

// A save that needs the key file says why the one in its place is refused, and
// what to do about it.
TEST_F(KeyFile, ARefusedKeyFileIsNamedWithWhyAndWhatToDo) {
  const std::string path = folder + "/Velmora.key";
  const auto refusal = [&]() -> std::string {
    try {
      (void)CreateKeyFile(path);
    } catch (const WriteError& e) {
      return e.what();
    }
    return "made a key";
  };
  const std::string unable = "Unable to write to " + path + ": ";
  (void)CreateKeyFile(path);
  chmod(path.c_str(), 0644);
  EXPECT_EQ(refusal(),
            unable + "others may read it (mode 0644); make it readable by you alone (chmod 600), or remove it");
  chmod(path.c_str(), 0600);
  std::ofstream(path) << "bozuk";
  EXPECT_EQ(refusal(), unable + "it holds no key; remove it");
  fs::remove(path);
  fs::create_directory(path);
  EXPECT_EQ(refusal(), unable + "it is not a regular file; remove it");
  fs::remove(path);
  fs::create_symlink(folder + "/elsewhere.key", path);
  EXPECT_EQ(refusal(), unable + "it is a symbolic link, which is never taken as the key; remove it");
}

// What a key file written in place was left as by a crash (the system stopped
// before its bytes reached the disk) is replaced by the next save that needs a key:
// it opens nothing. Anything else in a private file is kept and refused.
TEST_F(KeyFile, AnEmptyKeyFileLeftByACrashIsReplaced) {
  const std::string path = folder + "/Velmora.key";
  for (const std::string& torn : {std::string(), std::string(45, '\0')}) {
    SCOPED_TRACE(torn.size());
    fs::remove(path);
    std::ofstream(path) << torn;
    chmod(path.c_str(), 0600);
    const SecretKey key = CreateKeyFile(path);
    const auto loaded = LoadKeyFile(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->ToText(), key.ToText());
    EXPECT_EQ(Mode(path), 0600u);
  }
  // Not ours to replace: others may read it, or it holds something.
  for (const auto& [bytes, mode] : {std::pair{std::string(), 0644}, std::pair{std::string("\0\0x", 3), 0600}}) {
    fs::remove(path);
    std::ofstream(path) << bytes;
    chmod(path.c_str(), static_cast<mode_t>(mode));
    EXPECT_THROW((void)CreateKeyFile(path), WriteError);
    EXPECT_EQ(ReadWholeFile(path), bytes);
  }
}

// Another window, on a settings file in the same folder, made the key between this
// one's look and its save: both use that key.
TEST_F(KeyFile, AKeyMadeMeanwhileIsTaken) {
  const std::string path = folder + "/Velmora.key";
  const SecretKey theirs = CreateKeyFile(path);
  EXPECT_EQ(CreateKeyFile(path).ToText(), theirs.ToText());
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

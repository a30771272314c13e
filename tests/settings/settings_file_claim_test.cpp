#include "settings/settings_file_claim.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/errors.h"
#include "tests/settings/claim_refusal.h"
#include "tests/settings/folder_fixture.h"

namespace {

namespace fs = std::filesystem;

using SettingsFileClaimTest = FolderTest;

// A lock held by one open file is refused to another, in this process too, so a
// second claim here stands for a second window.
TEST_F(SettingsFileClaimTest, TheSameFileHoweverSpelledIsClaimedOnce) {
  fs::create_directories(folder + "/config");
  fs::create_directory_symlink(folder + "/config", folder + "/linked");
  fs::create_directories(folder + "/other");
  const std::string file = folder + "/config/Velmora.ini";
  std::ofstream(folder + "/config/real.ini") << "[Velmora]\n";
  fs::create_symlink(folder + "/config/real.ini", folder + "/config/link.ini");
  const struct {
    std::string first;
    std::string second;
  } spellings[] = {
      {file, file},
      {file, folder + "/config//Velmora.ini"},
      {file, folder + "/config/./Velmora.ini"},
      {file, folder + "/other/../config/Velmora.ini"},
      {file, folder + "/linked/Velmora.ini"},
      {folder + "/config/real.ini", folder + "/config/link.ini"},
      {folder + "/config/link.ini", folder + "/linked/real.ini"},
  };
  for (const auto& [first, second] : spellings) {
    SCOPED_TRACE(first + " then " + second);
    const SettingsFileClaim claim(first);
    try {
      const SettingsFileClaim again(second);
      ADD_FAILURE() << "claimed twice";
    } catch (const AlreadyRunningError& e) {
      EXPECT_EQ(std::string(e.what()), "Velmora already runs with the settings file " +
                                           fs::weakly_canonical(first).string() + ": another window holds " +
                                           claim.LockFile());
    }
  }
  // Once let go of, the file can be claimed again; another file at any time.
  const SettingsFileClaim claim(file);
  EXPECT_NO_THROW(SettingsFileClaim(folder + "/other/Velmora.ini"));
  EXPECT_EQ(claim.LockFile(), file + ".lock");
}

// A window killed without a chance to clean up leaves its lock file, with
// whatever is in it (such as the number of a process that now runs something
// else): the lock itself went with the process.
TEST_F(SettingsFileClaimTest, ALockFileLeftByAKilledWindowDoesNotKeepTheNextOneOut) {
  const std::string file = folder + "/Velmora.ini";
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t window = fork();
  ASSERT_GE(window, 0);
  if (window == 0) {
    const SettingsFileClaim claim(file);
    (void)!write(ready[1], "x", 1);
    pause();
    _exit(0);
  }
  close(ready[1]);
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  close(ready[0]);
  EXPECT_THROW(SettingsFileClaim{file}, AlreadyRunningError);
  kill(window, SIGKILL);
  waitpid(window, nullptr, 0);
  ASSERT_TRUE(fs::exists(file + ".lock"));
  std::ofstream(file + ".lock") << getpid() << "\n";
  EXPECT_NO_THROW(SettingsFileClaim{file});
}

// What stands in the lock file's place, or keeps it from being made: no second
// window when the first cannot be sure to be the only one, and the error names
// the lock file.
TEST_F(SettingsFileClaimTest, ALockThatCannotBeTakenIsAnErrorNamingItsFile) {
  const std::string file = folder + "/Velmora.ini";
  const std::string lock = file + ".lock";
  const std::string cannot = "Velmora cannot lock the settings file " + file + " (" + lock + "): ";

  fs::create_symlink(folder + "/elsewhere", lock);
  EXPECT_EQ(ClaimRefusal(file), cannot + "it is a symbolic link, which is never followed; remove it");
  EXPECT_FALSE(fs::exists(folder + "/elsewhere"));
  fs::remove(lock);

  ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0);
  EXPECT_EQ(ClaimRefusal(file), cannot + "it is not a regular file of yours; remove it");
  fs::remove(lock);

  fs::create_directory(lock);
  EXPECT_EQ(ClaimRefusal(file).substr(0, cannot.size()), cannot);
  fs::remove(lock);

  EXPECT_EQ(ClaimRefusal(folder + "/none/Velmora.ini"), "Velmora cannot lock the settings file " + folder +
                                                            "/none/Velmora.ini (" + folder +
                                                            "/none/Velmora.ini.lock): its folder cannot be found");
  EXPECT_EQ(ClaimRefusal(file), "claimed");
  EXPECT_EQ(Mode(lock), 0600u);
}

}  // namespace

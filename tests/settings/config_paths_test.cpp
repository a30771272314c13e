/*
 * Checks where the settings, key and log files are placed, and how a settings file chosen for the
 * process overrides the default. The places come from environment variables, which each test sets
 * through scoped objects inside its own temporary folder. The chosen file is state of the whole
 * process, so the test that sets it also clears it at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "harness/scoped_environment.h"
#include "settings/config_paths.h"
#include "settings/key_file.h"
#include "tests/settings/folder_fixture.h"

namespace {

namespace fs = std::filesystem;

using ConfigPaths = FolderTest;

TEST_F(ConfigPaths, TheSettingsFileLivesInTheConfigurationFolder) {
  const ScopedEnvironment config_home("XDG_CONFIG_HOME", folder + "/config");
  // The test has not made the config folder itself, so the next check shows that asking for the
  // name creates it.
  EXPECT_EQ(GetSettingsFileName(), folder + "/config/Velmora.ini");
  EXPECT_TRUE(fs::is_directory(folder + "/config"));
  // The key file sits beside the settings file, with .key in place of .ini.
  EXPECT_EQ(GetKeyFileName(folder + "/config/Velmora.ini"), folder + "/config/Velmora.key");

  const ScopedEnvironment home("HOME", folder);
  {
    // A relative XDG_CONFIG_HOME is ignored and the folder falls back to .config under HOME. The
    // inner block ends this setting before the unset case is tried.
    const ScopedEnvironment relative("XDG_CONFIG_HOME", "relative/path");
    EXPECT_EQ(GetSpecialFolderPath(), folder + "/.config");
  }
  const ScopedEnvironment unset("XDG_CONFIG_HOME", std::nullopt);
  EXPECT_EQ(GetSpecialFolderPath(), folder + "/.config");
}

// The log follows XDG_STATE_HOME when set and falls back to .local/state under HOME otherwise.
TEST_F(ConfigPaths, TheRecordLivesInTheStateFolderAndNeverUnderTheWorkingOne) {
  const ScopedEnvironment home("HOME", folder);
  const ScopedEnvironment state_home("XDG_STATE_HOME", folder + "/state");
  EXPECT_EQ(GetRunLogFileName(), folder + "/state/velmora/velmora.log");
  const ScopedEnvironment unset("XDG_STATE_HOME", std::nullopt);
  EXPECT_EQ(GetRunLogFileName(), folder + "/.local/state/velmora/velmora.log");
  // A relative home is no home: the user's own from the system's list of users.
  const ScopedEnvironment relative("HOME", "relative");
  // The answer depends on the machine's user list, so the test accepts no name at all or an
  // absolute one, but not a relative one.
  EXPECT_TRUE(GetRunLogFileName().empty() || GetRunLogFileName().starts_with("/")) << GetRunLogFileName();
}

}  // namespace

namespace {

// velmora --settings FILE: the file chosen for the process, named by the window
// and the record unless it is the default one however spelled.
TEST_F(ConfigPaths, AChosenSettingsFileIsUsedAndNamedWhenItIsNotTheDefaultOne) {
  const ScopedEnvironment config_home("XDG_CONFIG_HOME", folder + "/config");
  fs::create_directories(folder + "/config");
  fs::create_directories(folder + "/other");
  fs::create_directory_symlink(folder + "/config", folder + "/linked");
  // Taken before a file is chosen, as the same function returns the chosen one afterwards.
  const std::string default_file = GetSettingsFileName();
  // `used` keeps the spelling given, except that a relative name is put under the current folder.
  // `named` compares the place instead: the path through "other/../config//" is used as written,
  // yet named "" because it leads to the default file. The same goes for the linked folder.
  const struct {
    std::string chosen;
    std::string used;
    std::string named;
  } cases[] = {
      {"", default_file, ""},
      {folder + "/other/ikinci.ini", folder + "/other/ikinci.ini", folder + "/other/ikinci.ini"},
      {folder + "/config/Velmora.ini", folder + "/config/Velmora.ini", ""},
      {folder + "/linked/Velmora.ini", folder + "/linked/Velmora.ini", ""},
      {folder + "/other/../config//Velmora.ini", folder + "/other/../config//Velmora.ini", ""},
      {"ikinci.ini", fs::current_path().string() + "/ikinci.ini", fs::current_path().string() + "/ikinci.ini"},
  };
  for (const auto& [chosen, used, named] : cases) {
    SCOPED_TRACE(chosen);
    UseSettingsFile(chosen);
    EXPECT_EQ(GetSettingsFileName(), used);
    EXPECT_EQ(OtherSettingsFile(), named);
  }
  // An empty name takes the choice back; otherwise it would stay in force for later tests in this
  // process.
  UseSettingsFile("");
  EXPECT_EQ(GetSettingsFileName(), default_file);
}

}  // namespace

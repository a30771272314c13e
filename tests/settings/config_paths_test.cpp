#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/settings/config_paths.h"
#include "harness/scoped_environment.h"
#include "tests/settings/folder_fixture.h"

namespace {

namespace fs = std::filesystem;

using ConfigPaths = FolderTest;

TEST_F(ConfigPaths, TheSettingsFileLivesInTheConfigurationFolder) {
  const ScopedEnvironment config_home("XDG_CONFIG_HOME", folder + "/config");
  EXPECT_EQ(GetSettingsFileName(), folder + "/config/Velmora.ini");
  EXPECT_TRUE(fs::is_directory(folder + "/config"));
  EXPECT_EQ(GetKeyFileName(folder + "/config/Velmora.ini"), folder + "/config/Velmora.key");

  const ScopedEnvironment home("HOME", folder);
  {
    const ScopedEnvironment relative("XDG_CONFIG_HOME", "relative/path");
    EXPECT_EQ(GetSpecialFolderPath(), folder + "/.config");
  }
  const ScopedEnvironment unset("XDG_CONFIG_HOME", std::nullopt);
  EXPECT_EQ(GetSpecialFolderPath(), folder + "/.config");
}

TEST_F(ConfigPaths, TheRecordLivesInTheStateFolderAndNeverUnderTheWorkingOne) {
  const ScopedEnvironment home("HOME", folder);
  const ScopedEnvironment state_home("XDG_STATE_HOME", folder + "/state");
  EXPECT_EQ(GetRunLogFileName(), folder + "/state/velmora/velmora.log");
  const ScopedEnvironment unset("XDG_STATE_HOME", std::nullopt);
  EXPECT_EQ(GetRunLogFileName(), folder + "/.local/state/velmora/velmora.log");
  // A relative home is no home: the user's own from the system's list of users.
  const ScopedEnvironment relative("HOME", "relative");
  EXPECT_TRUE(GetRunLogFileName().empty() || GetRunLogFileName().starts_with("/")) << GetRunLogFileName();
}

}  // namespace

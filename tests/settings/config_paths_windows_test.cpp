/*
 * Checks the Windows places of the settings and log files, and the canonical form by which two
 * spellings of one path are known to be the same file. The default places are compared with
 * LOCALAPPDATA, while the spelling tests work in a temporary folder. The choice of a settings file
 * lasts for the process and is cleared at the end of its test.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <string>

#include "core/wide_text.h"
#include "settings/config_paths.h"
#include "tests/settings/folder_test.h"

namespace {

using ConfigPathsWindows = FolderTest;

// An unset variable gives an empty string. The call returns 0 on failure and the needed size when
// the buffer is too small, so only a length between these counts as text.
std::string EnvironmentText(const wchar_t* name) {
  wchar_t value[32768];
  const DWORD length = GetEnvironmentVariableW(name, value, 32768);
  return length > 0 && length < 32768 ? Utf8Text(std::wstring_view(value, length)) : "";
}

TEST(ConfigPathsWindowsPlaces, TheSettingsFileAndTheRecordLiveInTheLocalApplicationDataFolder) {
  const std::string local = EnvironmentText(L"LOCALAPPDATA");
  ASSERT_FALSE(local.empty());
  // Both sides are made canonical first, since the same folder may be spelled in two ways.
  EXPECT_EQ(CanonicalFileName(GetSpecialFolderPath()), CanonicalFileName(local));
  EXPECT_EQ(GetSettingsFileName(), GetSpecialFolderPath() + "\\Velmora.ini");
  EXPECT_EQ(GetRunLogFileName(), GetSpecialFolderPath() + "\\Velmora\\velmora.log");
  EXPECT_EQ(OtherSettingsFile(), "");
}

TEST_F(ConfigPathsWindows, AFileIsFoundHoweverSpelled) {
  // Expected paths are built from the canonical folder, because the temporary folder's own name
  // may not be in that form.
  const std::string real = CanonicalFileName(folder);
  ASSERT_FALSE(real.empty());
  std::ofstream(folder + "\\Velmora.ini") << "[Velmora]\r\n";
  std::string shouted = folder + "\\VELMORA.INI";
  for (char& c : shouted) {
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // non-ASCII bytes can be.
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  // The spellings vary slashes, dots, doubled separators and letter case. The folder "yok" does
  // not exist, yet stepping into it and back out still leads to the file.
  for (const std::string& spelled : {folder + "\\Velmora.ini", folder + "/Velmora.ini", folder + "\\.\\Velmora.ini",
                                     folder + "\\yok\\..\\Velmora.ini", folder + "\\\\Velmora.ini", shouted}) {
    EXPECT_EQ(CanonicalFileName(spelled), real + "\\Velmora.ini") << spelled;
  }
  // Missing: the folder's real path and the name.
  EXPECT_EQ(CanonicalFileName(folder + "/./ikinci.ini"), real + "\\ikinci.ini");
  // Only the last part may be missing. With the folder missing too, or with a name that is not
  // UTF-8, the result is empty.
  EXPECT_EQ(CanonicalFileName(folder + "\\yok\\ikinci.ini"), "");
  EXPECT_EQ(CanonicalFileName("\xFF\xFE.ini"), "");
  EXPECT_FALSE(CanonicalFileName(real + "\\Velmora.ini").starts_with("\\\\?\\"));
}

TEST_F(ConfigPathsWindows, AChosenSettingsFileIsUsedAndNamedWhenItIsNotTheDefaultOne) {
  const std::string default_file = GetSettingsFileName();
  // The default path with forward slashes, to show below that it is still recognised as the
  // default file.
  std::string slashed = default_file;
  for (char& c : slashed) {
    c = c == '\\' ? '/' : c;
  }
  UseSettingsFile(folder + "/ikinci.ini");
  // The chosen name comes back with a backslash where a forward slash was given.
  EXPECT_EQ(GetSettingsFileName(), folder + "\\ikinci.ini");
  EXPECT_EQ(OtherSettingsFile(), folder + "\\ikinci.ini");
  UseSettingsFile(slashed);
  EXPECT_EQ(OtherSettingsFile(), "");
  // Ends the choice, so that later tests in this process see the default file again.
  UseSettingsFile("");
  EXPECT_EQ(GetSettingsFileName(), default_file);
}

}  // namespace

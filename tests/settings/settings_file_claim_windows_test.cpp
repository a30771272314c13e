/*
 * Checks on Windows that a settings file has at most one claim at a time, however its path is
 * written. A claim lives as long as its object, so the tests hold one in a scope, an optional or a
 * separate process and then try a second. That must throw AlreadyRunningError while the first
 * lives and succeed once it has gone. The last test compares the texts of other refusals.
 */
#include "settings/settings_file_claim.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "core/errors.h"
#include "settings/config_paths.h"
#include "tests/settings/claim_refusal.h"
#include "tests/settings/folder_test.h"

namespace {

namespace fs = std::filesystem;

using SettingsFileClaimWindows = FolderTest;

// A lock held by one handle is refused to another, in this process too, so a
// second claim here stands for a second window.
TEST_F(SettingsFileClaimWindows, TheSameFileHoweverSpelledIsClaimedOnce) {
  const std::string file = folder + "\\Velmora.ini";
  std::ofstream(file) << "[Velmora]\r\n";
  std::string shouted = file;
  // Windows file names ignore case, so the path in capitals is the same file. toupper is undefined
  // for negative values, which bytes beyond ASCII can be, hence the cast.
  for (char& c : shouted) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  const std::string canonical = CanonicalFileName(file);
  for (const std::string& second :
       {file, folder + "/Velmora.ini", folder + "\\.\\Velmora.ini", folder + "\\yok\\..\\Velmora.ini", shouted}) {
    SCOPED_TRACE(second);
    // Released at the end of each pass, or the next spelling would be refused at this line
    // already.
    const SettingsFileClaim claim(file);
    EXPECT_EQ(claim.LockFile(), canonical + ".lock");
    try {
      const SettingsFileClaim again(second);
      ADD_FAILURE() << "claimed twice";
    } catch (const AlreadyRunningError& e) {
      EXPECT_EQ(std::string(e.what()), "Velmora already runs with the settings file " + canonical +
                                           ": another window holds " + claim.LockFile());
    }
  }
}

TEST_F(SettingsFileClaimWindows, AClaimIsLetGoOfWhenItsOwnerGoes) {
  const std::string file = folder + "\\Velmora.ini";
  std::optional<SettingsFileClaim> first(std::in_place, file);
  EXPECT_THROW(SettingsFileClaim{file}, AlreadyRunningError);
  EXPECT_NO_THROW(SettingsFileClaim(folder + "\\ikinci.ini"));
  first.reset();
  // The lock file outlives the claim, so its mere presence must not refuse the next one.
  EXPECT_TRUE(fs::exists(file + ".lock"));
  EXPECT_NO_THROW(SettingsFileClaim{file});
}

// A window killed without a chance to clean up leaves its lock file; the lock
// itself went with the process.
TEST_F(SettingsFileClaimWindows, ALockFileLeftByAKilledWindowDoesNotKeepTheNextOneOut) {
  const std::string file = folder + "\\Velmora.ini";
  const std::string ready = folder + "\\ready";
  wchar_t self[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
  ASSERT_TRUE(length > 0 && length < MAX_PATH);
  const std::wstring holder = fs::path(std::wstring(self, length)).replace_filename(VELMORA_CLAIM_HOLDER).wstring();
  // The quotes keep a path with spaces one argument. CreateProcessW may write into the command
  // line, hence a modifiable string.
  std::wstring command =
      L"\"" + holder + L"\" \"" + fs::path(file).wstring() + L"\" \"" + fs::path(ready).wstring() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION window{};
  ASSERT_TRUE(
      CreateProcessW(holder.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &window));
  const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Each turn waits up to 10 ms on the process, which paces the loop and ends it early if the
  // holder exits before the ready file is there.
  while (!fs::exists(ready) && WaitForSingleObject(window.hProcess, 10) == WAIT_TIMEOUT &&
         std::chrono::steady_clock::now() < bound) {
  }
  ASSERT_TRUE(fs::exists(ready));
  EXPECT_THROW(SettingsFileClaim{file}, AlreadyRunningError);
  TerminateProcess(window.hProcess, 9);
  // TerminateProcess can return before the process has ended; without this wait the claim below
  // could still meet its lock.
  WaitForSingleObject(window.hProcess, INFINITE);
  CloseHandle(window.hThread);
  CloseHandle(window.hProcess);
  ASSERT_TRUE(fs::exists(file + ".lock"));
  EXPECT_NO_THROW(SettingsFileClaim{file});
}

TEST_F(SettingsFileClaimWindows, ALockThatCannotBeTakenIsAnErrorNamingItsFile) {
  const std::string file = folder + "\\Velmora.ini";
  const std::string canonical = CanonicalFileName(file);
  const std::string lock = canonical + ".lock";
  const std::string cannot = "Velmora cannot lock the settings file " + canonical + " (" + lock + "): ";

  fs::create_directory(lock);
  EXPECT_EQ(ClaimRefusal(file).substr(0, cannot.size()), cannot);
  fs::remove(lock);

  EXPECT_EQ(ClaimRefusal(folder + "\\yok\\Velmora.ini"), "Velmora cannot lock the settings file " + folder +
                                                             "\\yok\\Velmora.ini (" + folder +
                                                             "\\yok\\Velmora.ini.lock): its folder cannot be found");
  // With the directory gone the same file can be claimed, so the directory was what refused it.
  EXPECT_EQ(ClaimRefusal(file), "claimed");
}

}  // namespace

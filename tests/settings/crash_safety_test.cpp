// A process killed while it saves leaves the settings file as it was or as it
// was being written, never torn and never missing. A child forked from the test
// saves again and again until it is killed.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "app/settings/atomic_file.h"
#include "app/settings/ini_document.h"
#include "app/settings/stored_fields.h"
#include "harness/temporary_folder.h"

namespace {

// Two complete files of different sizes, so a torn write cannot pass for either.
std::string Version(int n) {
  IniDocument settings = IniDocument::Parse("; kept\n[Başka]\nx=1\n");
  const auto write = [&](StoredField field, const std::string& text) {
    settings.Write(kSettingsSection, InfoOf(field).key, text);
  };
  write(StoredField::Wait, std::to_string(n));
  write(StoredField::Address, "https://pazar.example/" + std::string(n % 2 == 0 ? 3000 : 50, 'u'));
  write(StoredField::Password, "velmora-sealed:1:" + std::string(200, 'A'));
  return settings.Serialize();
}

[[noreturn]] void SaveForever(const std::string& file) {
  for (int n = 0;; n = 1 - n) {
    ReplaceFile(file, Version(n));
  }
}

TEST(CrashSafety, AKilledSaveLeavesTheOldFileOrTheNewOne) {
  const TemporaryFolder folder;
  const std::string file = folder.Path() + "/Velmora.ini";
  ReplaceFile(file, Version(0));

  std::mt19937 random(20261215);
  std::uniform_int_distribution<int> delay_us(0, 3000);
  for (int kill_number = 0; kill_number < 200; ++kill_number) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      SaveForever(file);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself";

    const std::string contents = ReadWholeFile(file);
    ASSERT_TRUE(contents == Version(0) || contents == Version(1))
        << "kill " << kill_number << " left " << contents.size() << " bytes";
  }

  // What the killed saves left goes with the next save.
  ReplaceFile(file, Version(1));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()),
            1);
}

}  // namespace

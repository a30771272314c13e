// A process killed while it saves leaves the settings file as it was or as it
// was being written, never torn and never missing, and the key file whole or not
// there. A child forked from the test saves again and again until it is killed.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "harness/temporary_folder.h"
#include "settings/atomic_file.h"
#include "settings/ini_document.h"
#include "settings/key_file.h"
#include "settings/stored_fields.h"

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

// Forks `kills` children that each run `work` (which never returns) until they
// are killed at a random moment, and runs `check` after each.
void KillAtRandom(int kills, const std::function<void()>& work, const std::function<void(int kill_number)>& check) {
  std::mt19937 random(20261215);
  std::uniform_int_distribution<int> delay_us(0, 3000);
  for (int kill_number = 0; kill_number < kills && !testing::Test::HasFatalFailure(); ++kill_number) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      work();
      _exit(0);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself";
    check(kill_number);
  }
}

TEST(CrashSafety, AKilledSaveLeavesTheOldFileOrTheNewOne) {
  const TemporaryFolder folder;
  const std::string file = folder.Path() + "/Velmora.ini";
  ReplaceFile(file, Version(0));
  KillAtRandom(
      200,
      [&] {
        for (int n = 0;; n = 1 - n) {
          ReplaceFile(file, Version(n));
        }
      },
      [&](int kill_number) {
        const std::string contents = ReadWholeFile(file);
        ASSERT_TRUE(contents == Version(0) || contents == Version(1))
            << "kill " << kill_number << " left " << contents.size() << " bytes";
      });

  // What the killed saves left goes with the next save.
  ReplaceFile(file, Version(1));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()),
            1);
}

// The child makes the key file again and again, the file removed before each.
TEST(CrashSafety, AKilledKeyFileWriteLeavesAWholeKeyOrNone) {
  const TemporaryFolder folder;
  const std::string file = folder.Path() + "/Velmora.key";
  KillAtRandom(
      1000,
      [&] {
        for (;;) {
          unlink(file.c_str());
          (void)CreateKeyFile(file);
        }
      },
      [&](int kill_number) {
        ASSERT_TRUE(!std::filesystem::exists(file) || LoadKeyFile(file))
            << "kill " << kill_number << " left " << ReadWholeFile(file).size() << " bytes";
      });
}

}  // namespace

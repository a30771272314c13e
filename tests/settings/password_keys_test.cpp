// The password key in the desktop's Secret Service, checked across processes: this
// program also runs as the "other process" that seals or opens a password.

#include <gtest/gtest.h>
#include <libsecret/secret.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "harness/temporary_folder.h"
#include "settings/key_file.h"
#include "settings/secret_service.h"
#include "settings/settings_store.h"
#include "tests/settings/folder_fixture.h"

extern char** environ;

namespace {

// Child: saves the password read from standard input into the settings file.
int Seal(const std::string& settings_file) {
  StoredTexts texts;
  texts[StoredField::Password] = {std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  WriteStoredFields(settings_file, texts);
  return 0;
}

const char* Why(UnsealFailure failure) {
  switch (failure) {
    case UnsealFailure::NoKey:
      return "no key";
    case UnsealFailure::OtherKey:
      return "another key";
    case UnsealFailure::Damaged:
      return "damaged";
  }
  return "?";
}

// Child: prints the password the settings file loads as, or why it does not open.
int Unseal(const std::string& settings_file) {
  StoredTexts texts;
  if (const auto failure = ReadStoredFields(settings_file, texts)) {
    std::cout << "not unsealed: " << Why(*failure);
  } else {
    std::cout << texts[StoredField::Password];
  }
  return 0;
}

// Child: loads the settings file and saves it again, as the window does when the
// user types nothing: what did not load is kept as it is.
int LoadAndSave(const std::string& settings_file) {
  StoredTexts texts;
  StoredFieldSet kept;
  if (ReadStoredFields(settings_file, texts)) {
    kept.Add(StoredField::Password);
  }
  WriteStoredFields(settings_file, texts, kept);
  return 0;
}

class Keyring : public testing::Test {
 protected:
  // Runs this program as another process; `with_bus` false hides the session bus.
  std::string RunChild(const std::string& mode, const std::string& input, bool with_bus) const {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
      if (with_bus || !std::string_view(*entry).starts_with("DBUS_SESSION_BUS_ADDRESS=")) {
        environment.emplace_back(*entry);
      }
    }
    std::vector<char*> envp;
    for (auto& entry : environment) {
      envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    std::string self = std::filesystem::read_symlink("/proc/self/exe");
    std::string mode_argument = mode;
    std::string file = SettingsFile();
    char* argv[] = {self.data(), mode_argument.data(), file.data(), nullptr};

    int to_child[2];
    int from_child[2];
    EXPECT_EQ(pipe(to_child), 0);
    EXPECT_EQ(pipe(from_child), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, to_child[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, from_child[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, to_child[1]);
    posix_spawn_file_actions_addclose(&actions, from_child[0]);
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(to_child[0]);
    close(from_child[1]);
    EXPECT_EQ(write(to_child[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    close(to_child[1]);
    std::string output;
    char buffer[256];
    ssize_t count = 0;
    while ((count = read(from_child[0], buffer, sizeof buffer)) > 0) {
      output.append(buffer, static_cast<std::size_t>(count));
    }
    close(from_child[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << mode;
    return output;
  }

  std::string SettingsFile() const { return folder.Path() + "/Velmora.ini"; }
  std::string KeyFile() const { return folder.Path() + "/Velmora.key"; }

  TemporaryFolder folder;
};

// Locks the default collection, as a screen lock or the user may.
void LockDefaultCollection() {
  GError* error = nullptr;
  SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
  ASSERT_NE(service, nullptr) << error->message;
  SecretCollection* collection =
      secret_collection_for_alias_sync(service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &error);
  ASSERT_NE(collection, nullptr) << error->message;
  GList* objects = g_list_append(nullptr, collection);
  EXPECT_EQ(secret_service_lock_sync(service, objects, nullptr, nullptr, &error), 1) << (error ? error->message : "");
  g_clear_error(&error);
  g_list_free(objects);
  g_object_unref(collection);
  g_object_unref(service);
}

// The keyring daemon may still be opening its collection when the tests start.
bool WaitForSecretService() {
  for (int attempt = 0; attempt < 50; ++attempt) {
    if (IsSecretServiceAvailable()) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

TEST_F(Keyring, TheKeyLivesInTheSecretServiceAndAnotherProcessOpensThePassword) {
  ASSERT_TRUE(WaitForSecretService()) << "no unlocked Secret Service on this session bus";
  RunChild("--seal", "anahtarlıkta şifre", true);
  EXPECT_FALSE(std::filesystem::exists(KeyFile()));
  EXPECT_TRUE(LoadSecretServiceKey().has_value());
  EXPECT_EQ(ReadWholeFile(SettingsFile()).find("anahtarlık"), std::string::npos);

  EXPECT_EQ(RunChild("--unseal", "", true), "anahtarlıkta şifre");
  // Without the Secret Service the key is not to be had.
  EXPECT_EQ(RunChild("--unseal", "", false), "not unsealed: no key");
}

TEST_F(Keyring, WithoutASecretServiceTheKeyFileIsUsed) {
  RunChild("--seal", "dosyada şifre", false);
  EXPECT_EQ(Mode(KeyFile()), 0600u);

  EXPECT_EQ(RunChild("--unseal", "", false), "dosyada şifre");
  // A key file made while no Secret Service ran still opens the password once one runs.
  EXPECT_EQ(RunChild("--unseal", "", true), "dosyada şifre");
}

// Runs last: a locked collection cannot be unlocked again without a prompt.
TEST_F(Keyring, ALockedKeyringLeavesThePasswordAsItIsStored) {
  ASSERT_TRUE(WaitForSecretService()) << "no unlocked Secret Service on this session bus";
  RunChild("--seal", "kilitli şifre", true);
  const std::string sealed = ReadWholeFile(SettingsFile());
  LockDefaultCollection();

  EXPECT_EQ(RunChild("--unseal", "", true), "not unsealed: no key");
  RunChild("--load-and-save", "", true);
  EXPECT_EQ(ReadWholeFile(SettingsFile()), sealed);
  EXPECT_FALSE(std::filesystem::exists(KeyFile()));

  // A key file that does not open it is another key.
  (void)CreateKeyFile(KeyFile());
  EXPECT_EQ(RunChild("--unseal", "", true), "not unsealed: another key");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--seal") == 0) {
    return Seal(argv[2]);
  }
  if (argc == 3 && std::strcmp(argv[1], "--unseal") == 0) {
    return Unseal(argv[2]);
  }
  if (argc == 3 && std::strcmp(argv[1], "--load-and-save") == 0) {
    return LoadAndSave(argv[2]);
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

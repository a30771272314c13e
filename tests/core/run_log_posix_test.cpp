#include "core/run_log.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <string>

#include "core/file_descriptor.h"
#include "tests/core/run_log_fixture.h"

namespace {

namespace fs = std::filesystem;

TEST_F(RunLogTest, TheFolderAndTheFileAreTheUsersAlone) {
  log.Write("Hazır");
  struct stat made {};
  ASSERT_EQ(stat(folder.c_str(), &made), 0);
  EXPECT_EQ(made.st_mode & 0777, 0700u);
  struct stat written {};
  ASSERT_EQ(stat(file.c_str(), &written), 0);
  EXPECT_EQ(written.st_mode & 0777, 0600u);
}

// What may stand in the record's place, put there by the test; false when this
// system does not let the test make it.
struct Place {
  const char* what;
  std::function<bool(const std::string& record_folder, const std::string& record, const std::string& elsewhere)> make;
};

// Each is refused without waiting, nothing is written through it, and standard
// error says why once. The check runs in a child that a blocked open would keep
// waiting until the alarm ends it.
TEST_F(RunLogTest, APlaceThatIsNotOursIsRefusedWithoutWaiting) {
  const Place places[] = {
      {"a named pipe", [](auto&, auto& record, auto&) { return mkfifo(record.c_str(), 0600) == 0; }},
      {"a link to a file",
       [](auto&, auto& record, auto& elsewhere) { return symlink((elsewhere + "/x").c_str(), record.c_str()) == 0; }},
      {"a link to a device", [](auto&, auto& record, auto&) { return symlink("/dev/null", record.c_str()) == 0; }},
      {"a device",
       [](auto&, auto& record, auto&) { return mknod(record.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0; }},
      {"a folder replaced by a link",
       [](auto& record_folder, auto&, auto& elsewhere) {
         fs::remove(record_folder);
         return symlink(elsewhere.c_str(), record_folder.c_str()) == 0;
       }},
      {"a file of another user",
       [](auto&, auto& record, auto&) {
         const FileDescriptor made(open(record.c_str(), O_CREAT | O_WRONLY, 0600));
         return chown(record.c_str(), 4242, 4242) == 0;
       }},
  };
  for (const Place& place : places) {
    SCOPED_TRACE(place.what);
    const TemporaryFolder scratch;
    const std::string elsewhere = scratch.Path() + "/elsewhere";
    fs::remove_all(temporary.Path() + "/state");
    fs::create_directories(folder);
    fs::create_directories(elsewhere);
    if (!place.make(folder, file, elsewhere)) {
      std::cout << "not tried here (needs root): " << place.what << "\n";
      continue;
    }
    const struct stat before = [&] {
      struct stat info {};
      lstat(file.c_str(), &info);
      return info;
    }();
    // A reader on the pipe, so that a write would not fail by itself either.
    const FileDescriptor reader(S_ISFIFO(before.st_mode) ? open(file.c_str(), O_RDONLY | O_NONBLOCK) : -1);
    for (const bool with_reader : {false, true}) {
      if (with_reader && !reader.IsOpen()) {
        continue;
      }
      testing::internal::CaptureStderr();
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        alarm(10);
        log.Write("Hazır");
        log.Write("Hazır");
        _exit(0);
      }
      int status = 0;
      waitpid(child, &status, 0);
      const std::string said = testing::internal::GetCapturedStderr();
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
      EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
      EXPECT_TRUE(said.starts_with("velmora: the runs are not recorded in " + file + ": ")) << said;
    }
    if (reader.IsOpen()) {
      char byte = 0;
      EXPECT_LE(read(reader.Get(), &byte, 1), 0);
    }
    EXPECT_TRUE(fs::is_empty(elsewhere));
    if (S_ISREG(before.st_mode)) {
      EXPECT_EQ(fs::file_size(file), 0u);
    }
  }
}

}  // namespace

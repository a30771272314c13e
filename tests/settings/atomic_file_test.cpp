/*
 * Checks reading, replacing and creating whole files, and what a save leaves behind in the folder.
 * Replacing goes through a temporary file beside the target, named after it with a six-character
 * ending, and most checks list the folder afterwards to see that none remains. One test lets a
 * second thread read while the first saves, to show that a reader gets complete contents.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/errors.h"
#include "settings/atomic_file.h"
#include "settings/file_read.h"
#include "settings/ini_document.h"
#include "tests/settings/folder_test.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

using AtomicFile = FolderTest;

// Sorted, because a directory iterator gives its entries in no fixed order. Folders are listed
// too.
std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(AtomicFile, AFailedReplaceNamesTheFileAndLeavesNoTrace) {
  const std::string missing_folder = folder + "/yok/Velmora.ini";
  // The parent folder does not exist. The save must throw with the full path in its message and
  // must not create that folder, which the empty listing below confirms.
  try {
    ReplaceFile(missing_folder, "a=1\n");
    FAIL() << "wrote into a missing folder";
  } catch (const WriteError& e) {
    EXPECT_STREQ(e.what(), ("Unable to write to " + missing_folder).c_str());
  }
  EXPECT_TRUE(fs::is_empty(folder));
  // The two readers treat a missing file differently: reading for update gives empty contents to
  // start from, the plain read gives no value. A folder in the file's place is an error for an
  // update, so it is not mistaken for an empty file.
  EXPECT_EQ(ReadFileForUpdate(folder + "/none.ini"), "");
  EXPECT_EQ(ReadFileBytes(folder + "/none.ini"), std::nullopt);
  EXPECT_THROW((void)ReadFileForUpdate(folder), WriteError);
}

TEST_F(AtomicFile, ASaveRemovesWhatKilledSavesOfTheSameFileLeftAndNothingElse) {
  const std::string file = folder + "/Velmora.ini";
  // Near misses of the temporary name: no leading dot, seven characters at the end instead of six,
  // another file's name, and the key file.
  const std::vector<std::string> kept = {"Velmora.ini.backup", ".Velmora.ini.saving-1234567",
                                         ".Other.ini.saving-abcdef", "Velmora.key"};
  for (const std::string& name : kept) {
    ReplaceFile(folder + "/" + name, "x");
  }
  // The ending "folder" has six characters and so fits the pattern, but a directory must be left
  // alone.
  fs::create_directory(folder + "/.Velmora.ini.saving-folder");
  // These two are real leftovers, one cut off in the middle of a line and one empty. Both must go
  // with the next save.
  std::ofstream(folder + "/.Velmora.ini.saving-a1B2c3") << "[Velmora]\nBekle=";
  std::ofstream(folder + "/.Velmora.ini.saving-zzzzzz") << "";

  ReplaceFile(file, "a=1\n");
  EXPECT_EQ(NamesIn(folder), (std::vector<std::string>{".Other.ini.saving-abcdef", ".Velmora.ini.saving-1234567",
                                                       ".Velmora.ini.saving-folder", "Velmora.ini",
                                                       "Velmora.ini.backup", "Velmora.key"}));
}

// A reader meanwhile finds the old file or the new one, whole; what is left is
// the file alone.
TEST_F(AtomicFile, AReplaceNeverTearsAndLeavesNoTemporaryFile) {
  const std::string file = folder + "/Velmora.ini";
  // The two contents differ in letter and length, so neither a mixture nor a cut-off copy can
  // equal either of them.
  const std::string small(100000, 'a');
  const std::string large(150001, 'b');
  ReplaceFile(file, small);
  std::atomic<bool> done = false;
  std::atomic<std::size_t> read = 0;
  // Needs no atomic: only the reader thread changes it, and the test looks at it after the join.
  std::size_t torn = 0;
  std::thread reader([&] {
    while (!done) {
      if (const auto bytes = ReadFileBytes(file)) {
        ++read;
        torn += *bytes != small && *bytes != large;
      }
    }
  });
  // The saves begin once the reader reads.
  const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // The wait is bounded, so a reader that never succeeds fails the check on `before` instead of
  // hanging the test.
  while (read == 0 && std::chrono::steady_clock::now() < bound) {
    std::this_thread::yield();
  }
  const std::size_t before = read;
  for (int save = 0; save < 200; ++save) {
    // Even saves write the large contents and odd ones the small. The last is number 199, so the
    // file must end up small.
    ReplaceFile(file, save % 2 == 0 ? large : small);
  }
  // Must be set before the join, since the reader loops until it sees it.
  done = true;
  reader.join();
  EXPECT_GT(before, 0u);
  EXPECT_EQ(torn, 0u);
  EXPECT_EQ(ReadFileBytes(file), small);
  EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"Velmora.ini"});
}

// Line ends, a BOM and control bytes are the file's own: nothing is translated on
// the way in or out.
TEST_F(AtomicFile, TheBytesGoThroughReadingAndReplacingUnchanged) {
  const std::string file = folder + "/Velmora.ini";
  // The s suffix makes a std::string of the full length; without it the text would end at the zero
  // byte.
  const std::string bytes = "\xEF\xBB\xBF[Velmora]\r\nBekle=10\r\n\nLimit=1\r\r\n\x1A\x00\xFF\n"s;
  ReplaceFile(file, bytes);
  EXPECT_EQ(ReadWholeFile(file), bytes);
  EXPECT_EQ(ReadFileBytes(file), bytes);
  // Parsing and serializing without an edit must give back the same bytes, mixed line ends
  // included.
  ReplaceFile(file, IniDocument::Parse(ReadFileForUpdate(file)).Serialize());
  EXPECT_EQ(ReadWholeFile(file), bytes);
  // Creates only where no file exists: the second call returns false and the first contents stay.
  EXPECT_TRUE(CreateWholeFile(folder + "/new.ini", bytes));
  EXPECT_FALSE(CreateWholeFile(folder + "/new.ini", "other"));
  EXPECT_EQ(ReadFileBytes(folder + "/new.ini"), bytes);
}

}  // namespace

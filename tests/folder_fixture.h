#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "tests/harness/temporary_folder.h"

// A test with a fresh folder of its own.
class FolderTest : public testing::Test {
 protected:
  static mode_t Mode(const std::string& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 07777;
  }

  TemporaryFolder temporary;
  const std::string folder = temporary.Path();
};

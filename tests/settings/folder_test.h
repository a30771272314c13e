#pragma once

#include <gtest/gtest.h>

#include <string>

#include "harness/temporary_folder.h"

// A test with a fresh folder of its own.
class FolderTest : public testing::Test {
 protected:
  TemporaryFolder temporary;
  const std::string folder = temporary.Path();
};

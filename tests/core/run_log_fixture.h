#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/run_log.h"
#include "harness/temporary_folder.h"

inline std::string FixedTime() { return "2026-12-15 19:45:03"; }

// A record in a folder of its own, not made yet, in a fresh temporary folder.
class RunLogTest : public testing::Test {
 protected:
  TemporaryFolder temporary;
  const std::string folder = temporary.Path() + "/state/velmora";
  const std::string file = folder + "/velmora.log";
  RunLog log{file, FixedTime};
};

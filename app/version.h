#pragma once

#include <string>

// major.minor.release.build of this build.
[[nodiscard]] std::string GetVersionText();

#pragma once

#include <string>

#include "core/errors.h"
#include "settings/settings_file_claim.h"

// Why a claim of `settings_file` was refused, or "claimed" (and let go again).
inline std::string ClaimRefusal(const std::string& settings_file) {
  try {
    const SettingsFileClaim claim(settings_file);
  } catch (const SetupError& e) {
    return e.what();
  }
  return "claimed";
}

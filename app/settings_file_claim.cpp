#include "app/settings_file_claim.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/toolkit_text.h"

namespace {

// The lock lives in the user's runtime folder, which goes with the session; where
// there is none, beside the settings file.
std::string LockFolder(const std::string& settings_file) {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/') {
    return runtime;
  }
  return std::filesystem::path(settings_file).parent_path().string();
}

// One lock name for each settings file's path (FNV-1a).
std::string LockName(const std::string& settings_file) {
  std::uint64_t hash = 0xcbf29ce484222325;
  for (const char c : settings_file) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3;
  }
  char name[32];
  std::snprintf(name, sizeof name, "velmora-%016" PRIx64 ".lock", hash);
  return name;
}

}  // namespace

SettingsFileClaim::SettingsFileClaim(const std::string& settings_file) {
  (void)checker_.Create(Utf8(LockName(settings_file)), Utf8(LockFolder(settings_file)));
}

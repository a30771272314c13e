#include "settings/config_paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>

namespace {

constexpr const char* kSettingsFile = "Velmora.ini";
constexpr const char* kKeyFile = "Velmora.key";

// Set once, from the command line, before the window opens.
std::string& ChosenSettingsFile() {
  static std::string chosen;
  return chosen;
}

std::string DefaultSettingsFileName() { return GetSpecialFolderPath() + "/" + kSettingsFile; }

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
    return home;
  }
  const passwd* user = getpwuid(getuid());
  return user && user->pw_dir ? user->pw_dir : "";
}

}  // namespace

std::string GetSpecialFolderPath() {
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/') {
    return config;
  }
  const std::string home = HomeFolder();
  return home.empty() ? "" : home + "/.config";
}

std::string GetSettingsFileName() {
  if (!ChosenSettingsFile().empty()) {
    return ChosenSettingsFile();
  }
  const std::string folder = GetSpecialFolderPath();
  if (!folder.empty()) {
    mkdir(folder.c_str(), S_IRWXU);
  }
  return DefaultSettingsFileName();
}

void UseSettingsFile(const std::string& path) {
  std::error_code no_working_folder;
  const std::filesystem::path absolute = std::filesystem::absolute(path, no_working_folder);
  ChosenSettingsFile() = path.empty() || no_working_folder ? path : absolute.string();
}

std::string OtherSettingsFile() {
  const std::string& chosen = ChosenSettingsFile();
  if (chosen.empty() || CanonicalFileName(chosen) == CanonicalFileName(DefaultSettingsFileName())) {
    return "";
  }
  return chosen;
}

std::string GetRunLogFileName() {
  std::string folder;
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/') {
    folder = state;
  } else if (const std::string home = HomeFolder(); !home.empty()) {
    folder = home + "/.local/state";
  } else {
    return "";
  }
  return folder + "/velmora/velmora.log";
}

std::string GetKeyFileName(const std::string& settings_file) {
  return std::filesystem::path(settings_file).replace_filename(kKeyFile).string();
}

std::string CanonicalFileName(const std::string& path) {
  char real[PATH_MAX];
  if (realpath(path.c_str(), real)) {
    return real;
  }
  const std::filesystem::path spelled = path;
  const std::filesystem::path folder = spelled.has_parent_path() ? spelled.parent_path() : ".";
  if (!realpath(folder.c_str(), real)) {
    return "";
  }
  return (std::filesystem::path(real) / spelled.filename()).string();
}

/*
 * Works out where the settings, the password key and the run log are kept. The XDG variables come
 * first and the home folder second, and a variable counts only when it holds an absolute path.
 * GetSettingsFileName also creates its folder; the other functions only build names.
 */
#include "app/settings/config_paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace {

constexpr const char* kSettingsFile = "Velmora.ini";
constexpr const char* kKeyFile = "Velmora.key";

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
    return home;
  }
  // Without a usable HOME, the system's user database is asked; an empty result tells callers
  // there is no home folder.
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
  const std::string folder = GetSpecialFolderPath();
  if (!folder.empty()) {
    // The result is not checked because the call also fails when the folder already exists, the
    // usual case.
    mkdir(folder.c_str(), S_IRWXU);
  }
  return folder + "/" + kSettingsFile;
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
  // Only the last part of the path changes: /home/u/.config/Velmora.ini gives
  // /home/u/.config/Velmora.key.
  return std::filesystem::path(settings_file).replace_filename(kKeyFile).string();
}

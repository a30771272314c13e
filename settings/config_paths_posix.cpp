/*
 * Finds the per-user folders from the environment and resolves paths through the file system. A
 * variable that is unset or not absolute is passed over for a folder under the home folder, which
 * itself comes from HOME or else the user database. An empty string tells the caller that no
 * folder was found.
 */
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>

#include "settings/config_paths.h"

namespace {

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
    return home;
  }
  const passwd* user = getpwuid(getuid());
  return user && user->pw_dir ? user->pw_dir : "";
}

}  // namespace

const std::string_view kFolderSeparator = "/";

std::string GetSpecialFolderPath() {
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/') {
    return config;
  }
  const std::string home = HomeFolder();
  return home.empty() ? "" : home + "/.config";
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

std::string CanonicalFileName(const std::string& path) {
  char real[PATH_MAX];
  if (realpath(path.c_str(), real)) {
    return real;
  }
  // realpath fails for a file not made yet, so its folder is resolved and the name put back; a
  // bare name has the working folder as its folder.
  const std::filesystem::path spelled = path;
  const std::filesystem::path folder = spelled.has_parent_path() ? spelled.parent_path() : ".";
  if (!realpath(folder.c_str(), real)) {
    return "";
  }
  return (std::filesystem::path(real) / spelled.filename()).string();
}

std::string AbsoluteFileName(const std::string& path) {
  std::error_code no_working_folder;
  const std::filesystem::path absolute = std::filesystem::absolute(path, no_working_folder);
  return no_working_folder ? path : absolute.string();
}

// Open to the owner only; a folder already there keeps its mode.
void MakeFolder(const std::string& folder) { mkdir(folder.c_str(), S_IRWXU); }

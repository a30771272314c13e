/*
 * Settles which settings file the process uses: the chosen path, kept in one static string, or the
 * default one while that is empty.
 */
#include "settings/config_paths.h"

namespace {

constexpr std::string_view kSettingsFile = "Velmora.ini";

// Set once, from the command line, before the window opens.
std::string& ChosenSettingsFile() {
  static std::string chosen;
  return chosen;
}

std::string DefaultSettingsFileName() {
  std::string file = GetSpecialFolderPath();
  file.append(kFolderSeparator).append(kSettingsFile);
  return file;
}

}  // namespace

std::string GetSettingsFileName() {
  if (!ChosenSettingsFile().empty()) {
    return ChosenSettingsFile();
  }
  if (const std::string folder = GetSpecialFolderPath(); !folder.empty()) {
    MakeFolder(folder);
  }
  return DefaultSettingsFileName();
}

// Made absolute now, so that a later change of the working folder does not point it elsewhere.
void UseSettingsFile(const std::string& path) { ChosenSettingsFile() = path.empty() ? path : AbsoluteFileName(path); }

std::string OtherSettingsFile() {
  const std::string& chosen = ChosenSettingsFile();
  // Compared as real paths, so a link to the default file counts as the default.
  if (chosen.empty() || CanonicalFileName(chosen) == CanonicalFileName(DefaultSettingsFileName())) {
    return "";
  }
  return chosen;
}

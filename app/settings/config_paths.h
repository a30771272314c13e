#pragma once

#include <string>

// The per-user configuration folder: $XDG_CONFIG_HOME when it is an absolute
// path, else ~/.config; empty when neither can be found.
[[nodiscard]] std::string GetSpecialFolderPath();

// The settings file, directly in that folder. Makes the folder (one level) when
// it is missing; a failure to do so shows later, when the file is written.
[[nodiscard]] std::string GetSettingsFileName();

// The record of the runs (RunLog): velmora/velmora.log in the per-user state
// folder, $XDG_STATE_HOME when it is an absolute path, else ~/.local/state; empty
// when neither can be found (then nothing is recorded).
[[nodiscard]] std::string GetRunLogFileName();

// The password key's file, beside the settings file.
[[nodiscard]] std::string GetKeyFileName(const std::string& settings_file);

#pragma once

#include <string>
#include <string_view>

// The per-user configuration folder: $XDG_CONFIG_HOME when it is an absolute
// path, else ~/.config; on Windows the local application data folder
// (%LOCALAPPDATA%). Empty when it cannot be found.
[[nodiscard]] std::string GetSpecialFolderPath();

// The settings file: the one chosen for this process (UseSettingsFile), else the
// default one, Velmora.ini directly in that folder. For the default one, makes the
// folder (one level) when it is missing; a failure to do so shows later, when the
// file is written.
[[nodiscard]] std::string GetSettingsFileName();

// Makes `path` the settings file of this process (velmora --settings FILE), taken
// against the working folder when relative; empty, the default one again.
void UseSettingsFile(const std::string& path);

// The settings file when this process works with another one than the default,
// empty with the default one (however it is spelled): the window's caption and
// the record name it, so that windows on several files can be told apart.
[[nodiscard]] std::string OtherSettingsFile();

// The record of the runs (RunLog): velmora/velmora.log in the per-user state
// folder, $XDG_STATE_HOME when it is an absolute path, else ~/.local/state; on
// Windows Velmora\velmora.log in the local application data folder. Empty when
// the folder cannot be found (then nothing is recorded).
[[nodiscard]] std::string GetRunLogFileName();

// The file as the system finds it however it is spelled (a trailing "/" in the
// folder, a linked folder, ".." on the way, a link in the file's place; on
// Windows also "/" for "\" and another case): the file's real path when it is
// there, else its folder's real path and its name. Empty when the folder cannot
// be found.
[[nodiscard]] std::string CanonicalFileName(const std::string& path);

// What stands between a folder and a name in a path: "/", "\" on Windows.
extern const std::string_view kFolderSeparator;

// `path` taken against the working folder when it is relative; as it is when
// that cannot be done.
[[nodiscard]] std::string AbsoluteFileName(const std::string& path);

// Makes the folder (one level) when it is missing; a failure to do so shows
// later, when a file in it is written.
void MakeFolder(const std::string& folder);

#pragma once

#include <optional>
#include <string>
#include <string_view>

// Reads the command line, passing over the toolkit's own options (--display and
// the like, which the toolkit reads when it starts): --version and --help print to
// standard output, an unknown option or an argument prints a clear message to
// standard error. --version prints the program's version, then `engine_version`,
// the name and version of the web engine that runs, so that a report can say what
// engine it met. --settings FILE makes FILE the settings file (UseSettingsFile).
// Gives the exit status when the program should end there (0, or 2
// for a command line it does not understand), nothing when it should open the
// window. Needs no display.
[[nodiscard]] std::optional<int> HandleCommandLine(int argc, char** argv, std::string_view engine_version);

// Makes `path`, the value of --settings, the settings file (UseSettingsFile);
// false, after saying why on standard error, when it cannot name one (empty, or
// a folder).
[[nodiscard]] bool ChooseSettingsFile(const std::string& path);

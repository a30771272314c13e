#pragma once

#include <optional>

// Reads the command line, passing over the toolkit's own options (--display and
// the like, which the toolkit reads when it starts): --version and --help print to
// standard output, an unknown option or an argument prints a clear message to
// standard error. Gives the exit status when the program
// should end there (0, or 2 for a command line it does not understand), nothing
// when it should open the window. Needs no display.
[[nodiscard]] std::optional<int> HandleCommandLine(int argc, char** argv);

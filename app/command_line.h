#pragma once

#include <optional>

// Reads the command line left once the toolkit has taken its own options out:
// --version and --help print to standard output, an unknown option or an argument
// prints a clear message to standard error. Gives the exit status when the program
// should end there (0, or 2 for a command line it does not understand), nothing
// when it should open the window. Needs no display.
[[nodiscard]] std::optional<int> HandleCommandLine(int argc, char** argv);

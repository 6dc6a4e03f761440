#pragma once
// CommandLine: the options of the kitten program, from its command line and
// from the "# kitten:" header of a scenario given with --scenario.
//
// A scenario file whose first line reads
//   # kitten: --scene home3 --lang en --saved level=3
// is played with those options, as if they came first on the command line;
// an option given on the command line as well wins over the header (lists
// such as --saved and --set take both). Every number must be finite and
// within its option's range.

#include "App.h"

// Fills options. Returns -1 when the program should go on, else the exit
// code (0 after --help, 2 after a fault, which is printed).
int parseCommandLine(int argc, char** argv, AppOptions& options);

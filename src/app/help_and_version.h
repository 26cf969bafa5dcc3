#pragma once
// --help and --version of the desktop program: answered on standard output before any window
// exists, so that they work where there is no display (the manual page is made from --help at
// build time). Every other argument is left to the program as before.

#include <optional>

namespace cz {

// The exit code when the arguments ask for the help or the version (which is then printed),
// or nothing when the program is to start its window.
std::optional<int> AnswerHelpOrVersion(int& argc, char** argv);

}  // namespace cz

#pragma once
// The command line of the desktop program:
//
//   cohesive-zone [FILE.pzd]
//   cohesive-zone -h | --help | -V | --version
//
// --help and --version are answered on standard output before any window exists, so that they
// work where there is no display (the manual page is made from --help at build time). The rest
// is checked once the toolkit has taken its own options (-platform, -style, ...): one probe
// data file may be named, to be loaded at start-up as if chosen in the open dialog; an option
// the program does not know is an error. The developer aid's options (developer_aid.h) are
// known but not listed.

#include <optional>

#include <QString>
#include <QStringList>

namespace cz {

// The exit code when the arguments ask for the help or the version (which is then printed),
// or nothing when the program is to start its window.
std::optional<int> AnswerHelpOrVersion(int& argc, char** argv);

// The exit code of a command line the program refuses.
inline constexpr int kUsageExitCode = 2;

struct StartArguments {
  QString file;  // the probe data file to load at start-up; empty for none
};

// The arguments left after the toolkit's (QCoreApplication::arguments()), the program's own
// name first. On an unknown option or more than one file, the error and a pointer to --help go
// to standard error and nothing is returned.
std::optional<StartArguments> ParseStartArguments(const QStringList& arguments);

}  // namespace cz

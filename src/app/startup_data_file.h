#pragma once
// Where the start-up read finds the furnace data file input.dat: the working folder first, as
// it always was, then the data folder installed with the program, so that a program started
// from the desktop menu (in the home folder) still starts with the furnace's data.

#include <QString>
#include <QStringList>

namespace cz {

inline constexpr const char* kStartupFileName = "input.dat";

// The installed data folder: share/cohesive-zone beside the program's bin folder.
QString InstalledDataFolder();

// input.dat in the first of the folders that has one; in the first folder when none has it
// (the start-up read then fails naming that path).
QString FindStartupDataFile(const QStringList& folders);

// input.dat of the working folder, else of the installed data folder.
QString StartupDataFile();

}  // namespace cz

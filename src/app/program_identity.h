#pragma once
// The one organisation and application name under which the desktop program keeps its settings
// (the window's size and place, the recent files) and its cache (the archive's results store),
// whatever name the program was started under:
//   settings  ~/.config/FurnaceWorks/cohesive-zone.ini
//   cache     ~/.cache/FurnaceWorks/cohesive-zone/results.sqlite
// (XDG_CONFIG_HOME and XDG_CACHE_HOME move them.)

#include <memory>

#include <QSettings>
#include <QString>

namespace cz {

inline constexpr const char* kOrganisationName = "FurnaceWorks";
inline constexpr const char* kApplicationName = "cohesive-zone";

// Names the running application so, for Qt's own use of the names.
void SetProgramIdentity();

// The program's settings file.
std::unique_ptr<QSettings> OpenProgramSettings();

// The folder of the program's cache, created if missing; empty when it cannot be had.
QString ProgramCacheFolder();

}  // namespace cz

#pragma once
// The probe data files loaded last, newest first, kept between sessions in the program's
// settings, and the "Recent files" submenu that offers them (files that no longer exist are
// shown greyed).

#include <functional>

#include <QString>
#include <QStringList>

class QMenu;
class QSettings;

namespace cz {

inline constexpr int kRecentFileCount = 8;

class RecentFiles {
 public:
  explicit RecentFiles(QSettings& settings) : settings_(settings) {}

  // Newest first, at most kRecentFileCount.
  QStringList Files() const;
  // Puts `path` first (once), dropping the oldest beyond kRecentFileCount.
  void Add(const QString& path);

 private:
  QSettings& settings_;
};

// Fills `menu` anew with `files`, numbered; choosing one calls `open` with its path. Files that
// do not exist now are shown disabled. An empty list gives one disabled "(none)" entry.
void FillRecentFilesMenu(QMenu& menu, const QStringList& files,
                         const std::function<void(const QString&)>& open);

}  // namespace cz

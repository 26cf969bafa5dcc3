#include "app/recent_files.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace cz {
namespace {

constexpr const char* kKey = "recentFiles";

}  // namespace

QStringList RecentFiles::Files() const {
  QStringList files = settings_.value(QString::fromLatin1(kKey)).toStringList();
  files.removeAll(QString());
  while (files.size() > kRecentFileCount) files.removeLast();
  return files;
}

void RecentFiles::Add(const QString& path) {
  QStringList files = Files();
  files.removeAll(path);
  files.prepend(path);
  while (files.size() > kRecentFileCount) files.removeLast();
  settings_.setValue(QString::fromLatin1(kKey), files);
}

void FillRecentFilesMenu(QMenu& menu, const QStringList& files,
                         const std::function<void(const QString&)>& open) {
  menu.clear();
  if (files.isEmpty()) {
    menu.addAction(QStringLiteral("(none)"))->setEnabled(false);
    return;
  }
  int number = 1;
  for (const QString& path : files) {
    const QString caption = QStringLiteral("&%1 %2").arg(number++).arg(
        QDir::toNativeSeparators(path).replace(QLatin1Char('&'), QStringLiteral("&&")));
    QAction* action = menu.addAction(caption);
    action->setData(path);
    action->setEnabled(QFileInfo::exists(path));
    QObject::connect(action, &QAction::triggered, &menu, [open, path] { open(path); });
  }
}

}  // namespace cz

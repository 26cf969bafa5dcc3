#include "app/startup_data_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace cz {

QString InstalledDataFolder() {
  // CZ_DATA_FOLDER_FROM_BIN: the data folder relative to the bin folder, from the install
  // layout (../share/cohesive-zone).
  return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/") +
                         QStringLiteral(CZ_DATA_FOLDER_FROM_BIN));
}

QString FindStartupDataFile(const QStringList& folders) {
  const QString name = QString::fromLatin1(kStartupFileName);
  for (const QString& folder : folders) {
    const QString path = QDir(folder).absoluteFilePath(name);
    if (QFileInfo::exists(path)) return path;
  }
  return QDir(folders.value(0, QDir::currentPath())).absoluteFilePath(name);
}

QString StartupDataFile() {
  return FindStartupDataFile({QDir::currentPath(), InstalledDataFolder()});
}

}  // namespace cz

#include "app/program_identity.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace cz {

void SetProgramIdentity() {
  QCoreApplication::setOrganizationName(QString::fromLatin1(kOrganisationName));
  QCoreApplication::setApplicationName(QString::fromLatin1(kApplicationName));
}

std::unique_ptr<QSettings> OpenProgramSettings() {
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                     QString::fromLatin1(kOrganisationName),
                                     QString::fromLatin1(kApplicationName));
}

QString ProgramCacheFolder() {
  // The generic cache folder with the names added here, so that the folder does not depend on
  // the names the running application was given (a test program has others).
  const QString generic = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  if (generic.isEmpty()) return {};
  const QString folder =
      QDir(generic).filePath(QString::fromLatin1(kOrganisationName) + QLatin1Char('/') +
                             QString::fromLatin1(kApplicationName));
  if (!QDir().mkpath(folder)) return {};
  return folder;
}

}  // namespace cz

#include "export/write_failure.h"

#include <QFile>

#include "export/whole_file.h"

namespace cz {

QString CannotWriteText(const QString& path, const QString& reason) {
  return QStringLiteral("Cannot write file %1:\n%2.").arg(path, reason);
}

WriteFailure::WriteFailure(const QString& path, const QString& reason)
    : std::runtime_error(CannotWriteText(path, reason).toStdString()),
      native_path_(QFile::encodeName(path).toStdString()),
      reason_(reason) {}

WriteFailure::WriteFailure(const std::string& native_path, const QString& reason)
    : std::runtime_error(
          CannotWriteText(QFile::decodeName(QByteArray::fromStdString(native_path)), reason)
              .toStdString()),
      native_path_(native_path),
      reason_(reason) {}

std::string WriteFailure::CommandLineText() const {
  return CannotWriteLine(native_path_, reason_.toStdString());
}

}  // namespace cz

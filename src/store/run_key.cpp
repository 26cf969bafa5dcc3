#include "store/run_key.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace cz {

std::string Sha256Hex(const std::string& bytes) {
  const QByteArray digest =
      QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                               QCryptographicHash::Sha256);
  return digest.toHex().toStdString();
}

std::optional<RunKey> RunKeyOfFile(const std::string& path) {
  const QString name = QString::fromStdString(path);
  if (!QFileInfo(name).isFile()) return std::nullopt;
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QCryptographicHash hash(QCryptographicHash::Sha256);
  // Read in pieces, so that a large file never sits in memory whole.
  if (!hash.addData(&file)) return std::nullopt;
  return RunKey{hash.result().toHex().toStdString(), CZ_VERSION};
}

}  // namespace cz

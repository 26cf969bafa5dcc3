#include "run/saved_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace cz {
namespace {

QString CannotWrite(const QString& path, const QString& reason) {
  return path + QStringLiteral(": cannot write: ") + reason;
}

// A link at the output's path goes first, so that QSaveFile (which writes to a link's target)
// creates a file of its own there.
QString RemoveLink(const QString& path) {
  const QFileInfo info(path);
  if (!info.isSymLink()) return {};
  QFile link(path);
  if (!link.remove()) return CannotWrite(path, link.errorString());
  return {};
}

}  // namespace

QString SaveWholeFile(const QString& path, const FileContents& contents) {
  const QFileInfo info(path);
  const QString name = info.fileName();
  if (path.endsWith(QLatin1Char('/')) || name.isEmpty() || name == QLatin1String(".") ||
      name == QLatin1String("..") || (info.isDir() && !info.isSymLink())) {
    return CannotWrite(path, QStringLiteral("the path names a folder, not a file"));
  }
  if (QString error = RemoveLink(path); !error.isEmpty()) return error;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return CannotWrite(path, file.errorString());
  QString error = contents(file);
  if (!error.isEmpty()) {
    file.cancelWriting();
    return CannotWrite(path, error);
  }
  // commit() flushes, syncs the temporary file to disk and renames it; on any failure it
  // removes the temporary file and leaves the old file alone.
  if (!file.commit()) return CannotWrite(path, file.errorString());
  return {};
}

std::string SaveWholeFile(const std::string& path, std::string_view bytes) {
  const QString error =
      SaveWholeFile(QFile::decodeName(QByteArray::fromStdString(path)), [bytes](QIODevice& file) {
        const auto size = static_cast<qint64>(bytes.size());
        if (file.write(bytes.data(), size) != size) return file.errorString();
        return QString();
      });
  return QFile::encodeName(error).toStdString();
}

}  // namespace cz

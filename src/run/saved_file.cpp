#include "run/saved_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace cz {
namespace {

// A link at the output's path goes first, so that QSaveFile (which writes to a link's target)
// creates a file of its own there.
QString RemoveLink(const QString& path) {
  const QFileInfo info(path);
  if (!info.isSymLink()) return {};
  QFile link(path);
  if (!link.remove()) return link.errorString();
  return {};
}

}  // namespace

QString SaveWholeFile(const QString& path, const FileContents& contents) {
  const QFileInfo info(path);
  const QString name = info.fileName();
  if (path.endsWith(QLatin1Char('/')) || name.isEmpty() || name == QLatin1String(".") ||
      name == QLatin1String("..") || (info.isDir() && !info.isSymLink())) {
    return QStringLiteral("the path names a folder, not a file");
  }
  if (QString error = RemoveLink(path); !error.isEmpty()) return error;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  QString error = contents(file);
  if (!error.isEmpty()) {
    file.cancelWriting();
    return error;
  }
  // commit() flushes, syncs the temporary file to disk and renames it; on any failure it
  // removes the temporary file and leaves the old file alone.
  if (!file.commit()) return file.errorString();
  return {};
}

std::string SaveWholeFile(const std::string& path, std::string_view bytes) {
  const QString reason =
      SaveWholeFile(QFile::decodeName(QByteArray::fromStdString(path)), [bytes](QIODevice& file) {
        const auto size = static_cast<qint64>(bytes.size());
        if (file.write(bytes.data(), size) != size) return file.errorString();
        return QString();
      });
  if (reason.isEmpty()) return {};
  return path + ": cannot write: " + reason.toStdString();
}

}  // namespace cz

#include "export/file_contents.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <string_view>

#include "export/whole_file.h"

namespace cz {

QString SaveWholeFile(const QString& path, const FileContents& contents) {
  return SaveWholeFile(QFile::encodeName(path).toStdString(), contents);
}

QString SaveWholeFile(const std::string& native_path, const FileContents& contents) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (const QString error = contents(buffer); !error.isEmpty()) return error;
  return QString::fromStdString(
      SaveWholeFile(native_path, std::string_view(bytes.constData(), bytes.size())));
}

}  // namespace cz

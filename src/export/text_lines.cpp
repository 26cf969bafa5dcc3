#include "export/text_lines.h"

#include <QByteArray>

#include "export/file_contents.h"
#include "export/write_failure.h"

namespace cz {

void WriteTextLines(const QString& path, const QStringList& lines) {
  QByteArray bytes;
  for (const QString& line : lines) bytes += line.toUtf8() + '\n';
  const QString why = SaveWholeFile(path, [&bytes](QIODevice& file) {
    return file.write(bytes) == bytes.size() ? QString() : file.errorString();
  });
  if (!why.isEmpty()) throw WriteFailure(path, why);
}

}  // namespace cz

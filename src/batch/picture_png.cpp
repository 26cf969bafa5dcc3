#include "batch/picture_png.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace cz {

std::string PngBytes(const QImage& picture) {
  if (picture.isNull()) return {};
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!picture.save(&buffer, "PNG")) return {};
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace cz

#include "app/scaled_picture.h"

#include <algorithm>
#include <cmath>
#include <new>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

namespace cz {
namespace {

constexpr int kStrips = 20;          // the picture is painted in this many strips, for progress
constexpr int kPaintedPercent = 50;  // the painting's share of the bar; the encoding is the rest

// A buffer that refuses further bytes once the export is cancelled, so that the PNG encoder
// stops early instead of finishing a file nobody will get.
class CancellableBuffer final : public QBuffer {
 public:
  CancellableBuffer(QByteArray* bytes, const ExportProgress& progress)
      : QBuffer(bytes), progress_(progress) {}

 protected:
  qint64 writeData(const char* data, qint64 length) override {
    if (progress_.cancelled) return -1;
    return QBuffer::writeData(data, length);
  }

 private:
  const ExportProgress& progress_;
};

QSize LogicalSize(QSize exported, double scale) {
  return QSize(std::max(1, static_cast<int>(std::lround(exported.width() / scale))),
               std::max(1, static_cast<int>(std::lround(exported.height() / scale))));
}

// False when cancelled before every strip was painted.
bool PaintInStrips(QImage& image, double scale, const PicturePainter& paint,
                   ExportProgress& progress) {
  const QSize logical = LogicalSize(image.size(), scale);
  QPainter painter(&image);  // not antialiased, as the window's picture: one-colour lines
  // Each side scaled to fill the picture exactly; the two factors differ by under a pixel.
  painter.scale(static_cast<double>(image.width()) / logical.width(),
                static_cast<double>(image.height()) / logical.height());
  for (int strip = 0; strip < kStrips; ++strip) {
    if (progress.cancelled) return false;
    const int top = logical.height() * strip / kStrips;
    const int bottom = logical.height() * (strip + 1) / kStrips;
    painter.save();
    painter.setClipRect(QRect(0, top, logical.width(), bottom - top + 1));
    paint(painter, logical);
    painter.restore();
    progress.percent = kPaintedPercent * (strip + 1) / kStrips;
  }
  return true;
}

}  // namespace

double ExportScale(QSize exported, QSize shown) {
  if (shown.isEmpty()) return 1.0;
  return std::min(static_cast<double>(exported.width()) / shown.width(),
                  static_cast<double>(exported.height()) / shown.height());
}

ScaledPng MakeScaledPng(QSize exported, double scale, const PicturePainter& paint,
                        ExportProgress& progress) {
  QImage image(exported, QImage::Format_RGB32);
  if (image.isNull()) throw std::bad_alloc();
  image.fill(Qt::white);
  ScaledPng png;
  if (!PaintInStrips(image, std::max(1.0, scale), paint, progress)) {
    png.outcome = ScaledPng::Outcome::kCancelled;
    return png;
  }
  progress.percent = ExportProgress::kBusy;
  CancellableBuffer buffer(&png.bytes, progress);
  buffer.open(QIODevice::WriteOnly);
  const bool written = QImageWriter(&buffer, "png").write(image);
  if (progress.cancelled) {
    png.outcome = ScaledPng::Outcome::kCancelled;
  } else {
    png.outcome = written ? ScaledPng::Outcome::kMade : ScaledPng::Outcome::kFailed;
    progress.percent = 100;
  }
  return png;
}

}  // namespace cz

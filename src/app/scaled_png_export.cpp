#include "app/scaled_png_export.h"

#include <QDir>

#include "app/progress_runner.h"
#include "export/picture_files.h"

namespace cz {

void ExportScaledPng(QWidget* parent, const QString& path, QSize size, double scale,
                     const PicturePainter& paint) {
  CheckPictureSize(path, size);
  const QString label = QStringLiteral("Exporting the picture, %1 x %2 pixels, to %3...")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(QDir::toNativeSeparators(path));
  ScaledPng png;
  const bool finished = RunWithProgress(parent, label, [&](ExportProgress& progress) {
    png = MakeScaledPng(size, scale, paint, progress);
  });
  if (!finished || png.outcome == ScaledPng::Outcome::kCancelled) return;
  WritePngBytes(path, png.outcome == ScaledPng::Outcome::kMade ? png.bytes : QByteArray());
}

}  // namespace cz

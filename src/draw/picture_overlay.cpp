#include "draw/picture_overlay.h"

#include <QPainter>

namespace cz {

void PaintOverlays(QPainter& painter, QSize picture_size,
                   const std::vector<PictureOverlay>& overlays) {
  for (const PictureOverlay& overlay : overlays) {
    painter.save();
    overlay(painter, picture_size);
    painter.restore();
  }
}

QImage WithOverlays(const QImage& picture, const std::vector<PictureOverlay>& overlays) {
  QImage composed = picture.convertToFormat(QImage::Format_RGB32);
  if (overlays.empty() || composed.isNull()) return composed;
  QPainter painter(&composed);
  PaintOverlays(painter, composed.size(), overlays);
  return composed;
}

}  // namespace cz

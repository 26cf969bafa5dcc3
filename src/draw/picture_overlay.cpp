#include "draw/picture_overlay.h"

#include <QPainter>

namespace cz {

QImage WithOverlays(const QImage& picture, const std::vector<PictureOverlay>& overlays) {
  QImage composed = picture.convertToFormat(QImage::Format_RGB32);
  if (overlays.empty() || composed.isNull()) return composed;
  QPainter painter(&composed);
  for (const PictureOverlay& overlay : overlays) {
    painter.save();
    overlay(painter, composed.size());
    painter.restore();
  }
  return composed;
}

}  // namespace cz

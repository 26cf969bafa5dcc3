#include "draw/comparison_overlay.h"

#include <QPainter>
#include <QPen>

#include "draw/section_geometry.h"
#include "draw/section_mapping.h"
#include "platform/floating_point_flags_kept.h"

namespace cz {

PictureOverlay ComparisonOverlay(const OverlayLevels& other) {
  return [other](QPainter& painter, QSize size) {
    const FloatingPointFlagsKept flags;
    const SectionMapping mapping = SectionMapping::For(size);
    painter.setPen(QPen(kOverlayColour, kOverlayPenWidth, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(ZoneOutline(mapping, other.softening_mm, other.melting_mm));
    painter.drawPolyline(ReserveZoneLine(mapping, other.reserve_zone_mm));
  };
}

QImage WithComparisonOverlay(const QImage& picture, const OverlayLevels& other) {
  return WithOverlays(picture.convertToFormat(QImage::Format_RGB32), {ComparisonOverlay(other)});
}

}  // namespace cz

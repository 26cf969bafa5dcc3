#include "draw/comparison_overlay.h"

#include <QPainter>
#include <QPen>

#include "draw/floating_point_flags_kept.h"
#include "draw/rysunek.h"

namespace cz {
namespace {

// The other zone's lines in the coordinates of a picture of this size: the section's
// coordinate system is set up on a scratch picture, never on the one shown.
struct OverlayLines {
  QPolygon outline;
  QPolygon reserve_zone;
};

OverlayLines LinesFor(QSize size, const OverlayLevels& other) {
  QImage scratch(size, QImage::Format_RGB32);
  piec drawing(scratch);
  drawing.RysujOkno();
  return {drawing.ZoneOutlinePoints(other.softening_mm, other.melting_mm),
          drawing.ReserveZoneLinePoints(other.reserve_zone_mm)};
}

}  // namespace

QImage WithComparisonOverlay(const QImage& picture, const OverlayLevels& other) {
  const FloatingPointFlagsKept flags;
  QImage copy = picture.convertToFormat(QImage::Format_RGB32);
  if (copy.isNull()) return copy;
  const OverlayLines lines = LinesFor(copy.size(), other);
  QPainter painter(&copy);
  QPen pen(kOverlayColour, kOverlayPenWidth, Qt::DashLine);
  painter.setPen(pen);
  painter.drawPolyline(lines.outline);
  painter.drawPolyline(lines.reserve_zone);
  return copy;
}

}  // namespace cz

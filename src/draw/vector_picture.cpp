#include "draw/vector_picture.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include "draw/canvas_text.h"
#include "draw/picture_colours.h"
#include "draw/section_geometry.h"

namespace cz {
namespace {

// The bands drawn at most, as in the raster picture.
constexpr int kMaxBands = 1000;

// A label with its top left corner at (x, y) over a white box, as the raster picture writes it.
void Label(QPainter& painter, int x, int y, const QString& text) {
  const QFontMetrics metrics(painter.font());
  painter.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), QColor(kWhite));
  painter.setPen(QColor(kBlack));
  painter.drawText(QPoint(x, y + metrics.ascent()), text);
}

void Stroke(QPainter& painter, const QPolygon& line, QRgb colour, int width) {
  painter.setPen(QPen(QColor(colour), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawPolyline(line);
}

void PaintSection(QPainter& painter, QSize size, const SectionMapping& m) {
  Stroke(painter, FurnaceOutlineHalf(m, SectionMapping::kRight), kBlack, 1);
  Stroke(painter, FurnaceOutlineHalf(m, SectionMapping::kLeft), kBlack, 1);
  const int probe_y = ProbeLevelY(m);
  Label(painter, 10, probe_y - 16, QStringLiteral("Below burden "));
  Label(painter, 10, probe_y, QStringLiteral("probe level"));
  Stroke(painter, QPolygon({QPoint(80, probe_y), QPoint(m.x0, probe_y)}), kBlack, 1);
  const int tuyere_y = TuyereLevelY(m);
  Label(painter, 10, tuyere_y - 8, QStringLiteral("Tuyeres level"));
  const int max_x = size.width() - kSectionMarginRight;
  Label(painter, max_x / 2 - 140, 5,
        QStringLiteral("Reserve zone, cohesive zone and coke layers of BF No5. Torvek"));
  Stroke(painter, QPolygon({QPoint(80, tuyere_y), QPoint(TuyereLineLeftX(m), tuyere_y)}), kBlack,
         1);
}

QPainterPath Area(const QPolygon& outline) {
  QPainterPath path;
  path.addPolygon(outline);
  path.closeSubpath();
  return path;
}

// The layer thicknesses in mm, the wall taking ring 8's, as the raster windows drawing has them.
CalcState WithThicknessesInMillimetres(const CalcState& s) {
  CalcState scaled = s;
  for (int k = 1; k <= 8; ++k) {
    scaled.coke_layer_thickness[k] = static_cast<double>(s.coke_layer_thickness[k] * 1000.0L);
    scaled.ore_layer_thickness[k] = static_cast<double>(s.ore_layer_thickness[k] * 1000.0L);
  }
  scaled.coke_layer_thickness[9] = scaled.coke_layer_thickness[8];
  scaled.ore_layer_thickness[9] = scaled.ore_layer_thickness[8];
  return scaled;
}

// The area of the coke window bands inside the zone, their edges included.
QPainterPath CokeWindowsArea(const SectionMapping& m, const CalcState& s) {
  const CalcState scaled = WithThicknessesInMillimetres(s);
  QPainterPath bands;
  const int count = std::min(s.coke_window_count, kMaxBands);
  bands.setFillRule(Qt::WindingFill);
  for (int a = 0; a < count; ++a) {
    bands.addPolygon(CokeWindowBand(m, scaled, a));
    bands.closeSubpath();
  }
  QPainterPathStroker edges;
  edges.setWidth(4);  // the edges drawn on either side of the band's line, and a pixel of play
  const QPainterPath zone = Area(ZoneOutline(m, s));
  return (bands + edges.createStroke(bands)).intersected(zone + edges.createStroke(zone));
}

void PaintCokeWindows(QPainter& painter, const SectionMapping& m, const CalcState& s,
                      const QPainterPath& zone) {
  const CalcState scaled = WithThicknessesInMillimetres(s);
  painter.save();
  painter.setClipPath(zone);  // only the parts inside the zone's legs stay
  const int bands = std::min(s.coke_window_count, kMaxBands);
  for (int a = 0; a < bands; ++a) {
    const QPolygon band = CokeWindowBand(m, scaled, a);
    painter.setPen(QPen(QColor(kGreen), 1));
    painter.setBrush(QColor(kSilver));
    painter.drawPolygon(band);
  }
  painter.restore();
}

}  // namespace

PictureOverlay OutsideCokeWindows(PictureOverlay overlay, const CalcState& s) {
  if (s.coke_window_count < 1) return overlay;
  return [overlay = std::move(overlay), s](QPainter& painter, QSize size) {
    if (size.isEmpty()) return;
    const SectionMapping m = SectionMapping::For(size);
    QPainterPath outside;
    outside.addRect(QRectF(QPointF(0, 0), QSizeF(size)));
    painter.save();
    painter.setClipPath(outside.subtracted(CokeWindowsArea(m, s)));
    overlay(painter, size);
    painter.restore();
  };
}

void PaintVectorPicture(QPainter& painter, QSize size, const CalcState& s, VectorContent content) {
  if (size.isEmpty()) return;
  painter.save();
  if (CanDrawText()) painter.setFont(CanvasFont());
  const SectionMapping m = SectionMapping::For(size);
  painter.setPen(QPen(QColor(kBlack), 1));
  painter.setBrush(QColor(kWhite));
  painter.drawRect(QRect(QPoint(0, 0), size - QSize(1, 1)));  // the field with its frame
  PaintSection(painter, size, m);
  if (content != VectorContent::kEmptySection) {
    const QPolygon outline = ZoneOutline(m, s);
    const QPainterPath zone = Area(outline);
    painter.fillPath(zone, QColor(kTeal));
    Stroke(painter, outline, kBlack, 1);
    Stroke(painter, ReserveZoneLine(m, s), kRed, 2);
    if (content == VectorContent::kFinal && s.coke_window_count >= 1) {
      PaintCokeWindows(painter, m, s, zone);
      Stroke(painter, outline, kBlack, 1);
      Stroke(painter, ReserveZoneLine(m, s), kRed, 2);
      PaintSection(painter, size, m);  // the outline again, over the windows
    }
  }
  painter.restore();
}

}  // namespace cz

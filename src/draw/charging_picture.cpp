#include "draw/charging_picture.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "data/throat_geometry.h"

namespace cz {
namespace {

using charging::ChargingResult;
using charging::Material;
using charging::Programme;

const QColor kCokeColour(60, 60, 60);
const QColor kOreColour(196, 112, 52);
const QColor kOldBurdenColour(225, 225, 215);
const QColor kPathColour(30, 90, 200);
const QColor kWallImpactColour(220, 0, 0);
const QColor kProfileColour(150, 0, 150);

// Metres of the section to pixels: x from -wall to +wall, y from the tilting point downward.
struct SectionScale {
  double scale;   // px per m
  double x_axis;  // px of the furnace axis
  double y_top;   // px of the top of the throat (depth 0)

  QPointF At(double radius_m, double depth_m) const {
    return {x_axis + radius_m * scale, y_top + depth_m * scale};
  }
};

double WallRadius(const ChargingResult& r) {
  return r.grid_cell_m * static_cast<double>(r.start_depth_m.size() - 1);
}

// The section's lowest depth shown, m: the throat's foot, or 30 cm below the old burden.
double SectionBottom(const ChargingResult& r) {
  double bottom = kThroatHeightMm / 1000.0;
  for (double d : r.start_depth_m) bottom = std::max(bottom, d + 0.3);
  return bottom;
}

SectionScale ScaleFor(const Programme& p, const ChargingResult& r, QSize size) {
  const double wall = WallRadius(r);
  const double top = -p.tilt_height_m - 0.2;
  const double bottom = SectionBottom(r);
  const double margin = 30.0;
  const double scale = std::min((size.width() - 2 * margin) / (2 * wall + 0.6),
                                (size.height() - 2 * margin - 20) / (bottom - top));
  return {scale, size.width() / 2.0, margin + 20 - top * scale};  // 20 px for the legend
}

// The band between two surfaces (depth per grid node), on both halves.
void FillBand(QPainter& painter, const SectionScale& s, const ChargingResult& r,
              const std::vector<double>& upper, const std::vector<double>& lower, QColor colour) {
  for (const int side : {-1, 1}) {
    QPolygonF band;
    for (std::size_t i = 0; i < upper.size(); ++i) {
      band << s.At(side * r.grid_cell_m * static_cast<double>(i), upper[i]);
    }
    for (std::size_t i = lower.size(); i-- > 0;) {
      band << s.At(side * r.grid_cell_m * static_cast<double>(i), lower[i]);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(band);
  }
}

void DrawLayers(QPainter& painter, const SectionScale& s, const ChargingResult& r, double bottom) {
  const std::vector<double> floor(r.start_depth_m.size(), bottom);
  FillBand(painter, s, r, r.start_depth_m, floor, kOldBurdenColour);
  const std::vector<double>* below = &r.start_depth_m;
  for (const charging::LayerSurface& layer : r.layers) {
    FillBand(painter, s, r, layer.depth_m, *below,
             layer.material == Material::kCoke ? kCokeColour : kOreColour);
    below = &layer.depth_m;
  }
}

void DrawPaths(QPainter& painter, const SectionScale& s, const Programme& p,
               const ChargingResult& r) {
  for (const charging::PositionResult& position : r.positions) {
    const int side = position.material == Material::kCoke ? -1 : 1;
    const double b = position.angle_deg * std::numbers::pi / 180.0;
    QPolygonF path;
    path << s.At(0.0, -p.tilt_height_m);
    for (const charging::PathPoint& point : position.flight.path) {
      path << s.At(side * point.radius_m, point.depth_m);
    }
    const bool impact = position.flight.wall_impact;
    painter.setPen(QPen(impact ? kWallImpactColour : kPathColour, impact ? 2.0 : 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(path);
    // The chute itself, thicker, from the tilting point to its tip.
    painter.setPen(QPen(Qt::black, 3.0));
    painter.drawLine(s.At(0.0, -p.tilt_height_m),
                     s.At(side * p.chute_length_m * std::sin(b),
                          -p.tilt_height_m + p.chute_length_m * std::cos(b)));
  }
}

void DrawThroat(QPainter& painter, const SectionScale& s, const Programme& p, double wall,
                double bottom) {
  painter.setPen(QPen(Qt::black, 2.0));
  for (const int side : {-1, 1})
    painter.drawLine(s.At(side * wall, 0.0), s.At(side * wall, bottom));
  painter.setPen(QPen(Qt::gray, 1.0, Qt::DashDotLine));
  painter.drawLine(s.At(0.0, -p.tilt_height_m), s.At(0.0, bottom));  // the furnace axis
  painter.setPen(QPen(Qt::darkGreen, 1.0, Qt::DashLine));
  painter.drawLine(s.At(-wall, p.stockline_m), s.At(wall, p.stockline_m));
  painter.setPen(QPen(Qt::darkGreen, 2.0));
  for (const int side : {-1, 1}) {
    painter.drawLine(s.At(side * p.stock_rod_radius_m, 0.0),
                     s.At(side * p.stock_rod_radius_m, p.stockline_m));
  }
}

// The measured profile's points as crosses, 4 px each way, mirrored like the layers.
void DrawProfile(QPainter& painter, const SectionScale& s,
                 const std::vector<charging::ProfilePoint>& measured) {
  painter.setPen(QPen(kProfileColour, 1.5));
  for (const charging::ProfilePoint& point : measured) {
    for (const int side : {-1, 1}) {
      const QPointF at = s.At(side * point.radius_m, point.depth_m);
      painter.drawLine(at + QPointF(-4, -4), at + QPointF(4, 4));
      painter.drawLine(at + QPointF(-4, 4), at + QPointF(4, -4));
    }
  }
}

void DrawLegend(QPainter& painter, QSize size, const ChargingResult& r, bool profile) {
  painter.setPen(Qt::black);
  QFont font = painter.font();
  font.setPixelSize(12);
  painter.setFont(font);
  painter.drawText(
      QRectF(8, 4, size.width() - 16, 36), Qt::AlignLeft | Qt::TextWordWrap,
      "Coke paths left, ore paths right (red: wall impact); dark grey: coke, "
      "brown: ore, of charge " +
          QString::number(r.charges + 1) + "; dashed green: stockline; green: stock rod" +
          (profile ? QStringLiteral("; purple crosses: measured profile") : QString()));
}

}  // namespace

QImage DrawChargingSection(const Programme& programme, const ChargingResult& result, QSize size,
                           const std::vector<charging::ProfilePoint>& measured) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  if (result.start_depth_m.size() < 2) return image;
  const SectionScale s = ScaleFor(programme, result, size);
  const double wall = WallRadius(result);
  const double bottom = SectionBottom(result);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  DrawLayers(painter, s, result, bottom);
  DrawThroat(painter, s, programme, wall, bottom);
  DrawPaths(painter, s, programme, result);
  DrawProfile(painter, s, measured);
  DrawLegend(painter, size, result, !measured.empty());
  return image;
}

}  // namespace cz

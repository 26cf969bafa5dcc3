// The cohesive zone (between the softening and the melting isotherm) and the reserve-zone
// (1000 degC) line, drawn into the furnace section.
#include "data/calc_state.h"
#include "draw/picture_colours.h"
#include "draw/raster_canvas.h"
#include "draw/rysunek.h"
#include "draw/section_geometry.h"
#include "draw/section_mapping.h"
#include "platform/floating_point_flags_kept.h"
#include "zone/drawn_section.h"

namespace cz {
// The lines of the given levels in this picture's coordinate system (section_geometry.h).
QPolygon piec::ZoneOutlinePoints(const Array1<double, 8>& A, const Array1<double, 8>& B) const {
  return ZoneOutline(Mapping(), A, B);
}

QPolygon piec::ReserveZoneLinePoints(const Array1<double, 8>& C) const {
  return ReserveZoneLine(Mapping(), C);
}

// Moves to the first point and draws on to the others, in the current pen.
void piec::DrawPolyline(const QPolygon& points) {
  if (points.isEmpty()) return;
  FC->MoveTo(points.front());
  for (qsizetype i = 1; i < points.size(); ++i) FC->LineTo(points[i]);
}

void piec::DrawZoneOutline() {
  DrawPolyline(ZoneOutlinePoints(state().softening_level_mm, state().melting_level_mm));
}

void piec::DrawReserveZoneLine() {
  DrawPolyline(ReserveZoneLinePoints(state().reserve_zone_level_mm));
}

void piec::rysujstrefe() {
  const FloatingPointFlagsKept flags;
  CalcState& s = state();
  StoreDrawnSofteningPoints();
  if (!FC) return;
  const auto& A = s.softening_level_mm;
  const auto& B = s.melting_level_mm;

  FC->SetPenColor(kBlack);
  FC->SetPenWidth(1);
  DrawZoneOutline();

  // Teal from the middle of the zone on the axis and from both legs, halfway down the zone at
  // point 8, on line 8 at the upper boundary's depth.
  FC->SetBrushColor(kTeal);
  FC->FloodFill(x0, y0 + Px((static_cast<long double>(B[1]) + A[1]) / 2), kBlack);
  const int leg_offset = Px(funkcja(8, A[8]));
  const int leg_y = y0 + Px((static_cast<long double>(B[8]) + A[8]) / 2);
  FC->FloodFill(x0 + leg_offset, leg_y, kBlack);
  FC->FloodFill(x0 - leg_offset, leg_y, kBlack);

  FC->SetPenColor(kRed);
  FC->SetPenWidth(2);
  DrawReserveZoneLine();
}

}  // namespace cz

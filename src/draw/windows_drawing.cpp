// The coke windows: one band per coke layer that crosses the cohesive zone, stacked downward
// from the apex of the zone's lower boundary and clipped to the zone.
#include <algorithm>

#include "data/calc_state.h"
#include "draw/picture_colours.h"
#include "draw/raster_canvas.h"
#include "draw/rysunek.h"
#include "platform/floating_point_flags_kept.h"
#include "zone/drawn_section.h"

namespace cz {
namespace {

// Bands drawn at most. A real zone has a few dozen coke layers (the window arrays hold 50);
// the bound only keeps an absurd count from the calculation from drawing for hours.
constexpr int kMaxBands = 1000;

}  // namespace

// One band with its top edge level at depth t (mm) and its bottom edge one coke layer of each
// ring lower, outlined in the current pen and filled silver up to its green edges.
void piec::DrawBand(long double t) {
  const auto& T = state().coke_layer_thickness;
  FC->MoveTo(AxisSide(t, kRight));
  FC->LineTo(AxisSide(t, kLeft));
  for (int k = 2; k <= 9; ++k) FC->LineTo(Radial(k, t, kLeft));
  for (int k = 9; k >= 2; --k) FC->LineTo(Radial(k, t + T[k], kLeft));
  FC->LineTo(AxisSide(t + T[1], kLeft));
  FC->LineTo(AxisSide(t + T[1], kRight));
  for (int k = 2; k <= 9; ++k) FC->LineTo(Radial(k, t + T[k], kRight));
  for (int k = 9; k >= 2; --k) FC->LineTo(Radial(k, t, kRight));
  FC->LineTo(AxisSide(t, kRight));
  FC->SetBrushColor(kSilver);
  FC->FloodFill(x0, y0 + Px(T[1] / 2.0L + t), kGreen);  // the middle of the band on the axis
}

void piec::rysujokna() {
  const FloatingPointFlagsKept flags;
  CalcState& s = state();
  ThicknessesToMillimetres();
  if (!FC) return;
  const auto& A = s.softening_level_mm;
  const auto& B = s.melting_level_mm;
  const auto& T = s.coke_layer_thickness;
  const auto& O = s.ore_layer_thickness;

  FC->SetPenColor(kGreen);
  FC->SetPenWidth(1);
  const int bands = std::min(s.coke_window_count, kMaxBands);
  const long double layer_pair = static_cast<long double>(T[1]) + O[1];
  for (int a = 0; a < bands; ++a) DrawBand(B[1] + a * layer_pair);

  FC->SetPenColor(kBlack);
  FC->SetPenWidth(1);
  DrawZoneOutline();

  // White above the zone's upper boundary and below its lower boundary, from two seeds on the
  // axis: halfway down to the zone's top, and 26500 mm deep, in the hearth.
  FC->SetBrushColor(kWhite);
  FC->FloodFill(x0, y0 + Px(A[1] / 2.0L), kBlack);
  FC->FloodFill(x0, y0 + Px(26500), kBlack);

  FC->SetPenColor(kRed);
  FC->SetPenWidth(2);
  DrawReserveZoneLine();
}

}  // namespace cz

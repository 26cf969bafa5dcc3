/*
 * Works in place on the shared calculation state: the first function reads softening_level_mm,
 * which must be filled beforehand, and the second overwrites its own input, so a repeated call
 * would scale the thicknesses by 1000 again.
 */
#include "zone/drawn_section.h"

#include "data/calc_state.h"
#include "platform/floating_point_flags_kept.h"
#include "zone/radial_lines.h"

namespace cz {
namespace {

constexpr double kAxisSidePointRadius = 0.27;  // m: point 1 is drawn 270 mm from the axis

}  // namespace

void StoreDrawnSofteningPoints() {
  const FloatingPointFlagsKept flags;
  CalcState& s = state();
  s.softening_point_radius[1] = kAxisSidePointRadius;
  for (int k = 2; k <= 8; ++k) {
    const double radius_mm = RadialLineRadius(k, s.softening_level_mm[k]);
    s.softening_point_radius[k] = static_cast<double>(radius_mm / 1000.0L);
  }
  for (int k = 1; k <= 8; ++k) {
    // The L suffix makes the division long double, rounded to double just once; 24600 mm gives
    // 24.6 m.
    s.softening_point_depth[k] = static_cast<double>(s.softening_level_mm[k] / 1000.0L);
  }
}

void ThicknessesToMillimetres() {
  const FloatingPointFlagsKept flags;
  CalcState& s = state();
  for (int k = 1; k <= 8; ++k) {
    s.coke_layer_thickness[k] = static_cast<double>(s.coke_layer_thickness[k] * 1000.0L);
    s.ore_layer_thickness[k] = static_cast<double>(s.ore_layer_thickness[k] * 1000.0L);
  }
  // Copied after the loop, so entry 9 is already in millimetres: 0.5 m in ring 8 gives 500 in
  // both.
  s.coke_layer_thickness[9] = s.coke_layer_thickness[8];
  s.ore_layer_thickness[9] = s.ore_layer_thickness[8];
}

}  // namespace cz

// Coke windows: the coke layers of the descending burden that cross the cohesive zone. From the
// zone's active height and the burden descent comes the number of layers; from the coke flow of
// each ring the thickness of its coke and ore layers; along a straight line fitted to the drawn
// softening isotherm, the radius where each coke layer meets the zone's upper boundary; and from
// that radius the window's area, the side of a cylinder one coke layer high.
//
// Depths in m below the top of the throat, radii in m from the furnace axis.
#include "zone/coke_windows.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

#include "balance/numerics.h"
#include "data/calc_state.h"
#include "data/data_lines.h"
#include "data/state_fields_kept.h"
#include "platform/errors.h"
#include "platform/floating_point.h"
#include "platform/number_format.h"
#include "platform/user_interface.h"
#include "zone/coke_window_capacity.h"

namespace cz {
namespace {

constexpr long double kCokeBulkDensity = 550.0L;  // kg/m3 of coke in the layer
constexpr long double kScanStep = 0.001L;         // m: the scan walks inward 1 mm at a time
constexpr long double kMatchTolerance = 0.02L;    // m: depth miss still taken as a match
constexpr long double kPi = 3.141592653589793238462643383279502884L;

// Bound on the 1 mm steps of one scan: 100 m of radius, far beyond any furnace (a throat is a
// few metres in radius). Only an absurd drawn radius of point 8 reaches it.
constexpr long kMaxScanSteps = 100000;

[[noreturn]] void FailInvalid() {
  throw FloatingPointError(FloatingPointError::Kind::kInvalidOperation);
}

// Ring selected by depth h (the conditions in this order, the last that holds decides, so the
// lowest-numbered ring whose condition holds wins). softening_level[1] is not used. A depth or a
// level that is not a number satisfies no condition; that is an invalid operation.
std::size_t RingOfDepth(double h) {
  const auto& level = state().softening_level;
  std::size_t ring = 0;
  if (h > level[8]) ring = 8;
  for (std::size_t k = 7; k >= 2; --k) {
    if (level[k] < h && h <= level[k + 1]) ring = k;
  }
  if (h <= level[2]) ring = 1;
  if (ring == 0) FailInvalid();
  return ring;
}

// Step 2: the deepest levels, starting from ring 8 and replaced only by a strictly deeper one.
void FindDeepestLevels(CalcState& s) {
  s.softening_level_max = s.softening_level[8];
  for (std::size_t k = 1; k <= 8; ++k) {
    if (s.softening_level[k] > s.softening_level_max) s.softening_level_max = s.softening_level[k];
  }
  s.melting_level_max = s.melting_level[8];
  for (std::size_t k = 1; k <= 8; ++k) {
    if (s.melting_level[k] > s.melting_level_max) s.melting_level_max = s.melting_level[k];
  }
}

// Step 4: coke layers that cross the active height, (charges/h × m) / (m/h). The nearest
// integer, ties to even; a count of 0 means no windows and is stored as -1. A count that is
// not a number or lies outside the 32-bit range cannot be an integer: an invalid operation,
// as the rounding to an integer of the processor reports it; coke_window_count stays.
void CountCokeWindows(CalcState& s) {
  s.coke_window_count_real = Checked(StoredLine(s, kChargesPerHour_197) *
                                     static_cast<long double>(s.active_height) / s.layer_descent);
  const double rounded = std::nearbyint(s.coke_window_count_real);
  constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
  constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
  if (!(rounded >= kLowest && rounded <= kHighest)) FailInvalid();
  s.coke_window_count = rounded == 0.0 ? -1 : static_cast<std::int32_t>(rounded);
}

// Step 5: per ring, coke per charge at 550 kg/m3 spread over the ring, and the ore layer that
// fills the rest of the active height shared among n layer pairs (n also when negative).
void ComputeLayerThicknesses(CalcState& s) {
  const long double n = s.coke_window_count;
  for (std::size_t k = 1; k <= 8; ++k) {
    const long double coke_flow =  // kg/h, mean of the two levels
        (static_cast<long double>(s.ring_coke_at_softening[k]) + s.ring_coke_at_melting[k]) / 2.0L;
    s.coke_layer_thickness[k] =
        Checked(coke_flow / StoredLine(s, kChargesPerHour_197) / kCokeBulkDensity / s.ring_area[k]);
    s.ore_layer_thickness[k] = Checked((s.active_height - n * s.coke_layer_thickness[k]) / n);
    s.layer_pair_thickness[k] =
        Checked(static_cast<long double>(s.coke_layer_thickness[k]) + s.ore_layer_thickness[k]);
  }
}

// Step 6: the straight line through the drawn softening points, depth against radius. The
// windows use its slope and intercept alone: a level boundary (eight equal depths, as when the
// levels are all capped) is a line of slope 0 at that depth, whatever its correlation.
void FitSofteningLine(CalcState& s) {
  s.regression_x = s.softening_point_radius;
  s.regression_y = s.softening_point_depth;
  FitLine(ZeroSpread::kNoCorrelation);
  s.window_line_slope = s.regression_slope;
  s.window_line_intercept = s.regression_intercept;
}

// Window j lies at radius z when the fitted boundary there is j layer pairs less one coke layer
// above the depth of point 8, within 2 cm. Store: CheckedStore tests the flags at each statement,
// PlainStore leaves them to the end of the scan.
template <class Store>
bool WindowAt(double z, double depth_at_point8, int j) {
  constexpr bool kChecked = std::is_same_v<Store, CheckedStore>;
  const double h = kChecked ? LineValue(z) : LineValueUnchecked(z);
  const long double target = depth_at_point8 + static_cast<long double>(CokeThicknessAtDepth(h)) -
                             j * static_cast<long double>(LayerPairAtDepth(h));
  const long double miss = std::fabs(h - target);
  if constexpr (kChecked) CheckFloatingPoint();  // an infinite depth gives inf - inf
  return miss <= kMatchTolerance;
}

[[noreturn]] void FailScanBound(double start_radius) {
  throw ConvergenceError(
      "Nie można wyznaczyć okien koksowych: promień punktu mięknienia przy ścianie (" +
      FormatFixed(start_radius, 6, 3, NumberFormat{',', ' '}) + " m) wymaga ponad " +
      std::to_string(kMaxScanSteps) + " kroków po 1 mm wzdłuż strefy.");
}

// Which windows the search placed: entry j for window j (1..kMaxCokeWindows).
using PlacedWindows = std::array<bool, kMaxCokeWindows + 1>;

// Step 7: one inward pass in 1 mm steps from the radius of point 8 (z = 0 included). A window
// is placed where one of its tests matched. A window that is not found before z drops below 0
// takes the previous window's radius (the first window the z below zero), so that the drawing
// has a place for it; each later window then gets one test at the current z. Nothing when the
// scan takes more than its bound of steps.
template <class Store>
std::optional<PlacedWindows> ScanForWindows(CalcState& s, int windows) {
  constexpr bool kChecked = std::is_same_v<Store, CheckedStore>;
  PlacedWindows placed{};
  s.window_scan_radius = s.softening_point_radius[8];
  const double depth_at_point8 = kChecked ? LineValue(s.softening_point_radius[8])
                                          : LineValueUnchecked(s.softening_point_radius[8]);
  long steps = 0;
  for (int j = 1; j <= windows; ++j) {
    for (;;) {
      if (WindowAt<Store>(s.window_scan_radius, depth_at_point8, j)) {
        s.window_radius[j] = s.window_scan_radius;
        placed[static_cast<std::size_t>(j)] = true;
        break;
      }
      s.window_scan_radius = Store::Store(s.window_scan_radius - kScanStep);
      if (++steps > kMaxScanSteps) return std::nullopt;
      if (s.window_scan_radius < 0.0) {
        s.window_radius[j] = j == 1 ? s.window_scan_radius : s.window_radius[j - 1];
        break;
      }
    }
  }
  return placed;
}

// The scan computed plainly (some thousands of steps) and the flags tested at its end; when a
// statement failed, the scan's fields are put back and it runs again statement by statement, so
// that the failing statement fails with the values stored before it.
PlacedWindows SearchWindows(CalcState& s, int windows) {
  const StateFieldsKept<&CalcState::window_scan_radius, &CalcState::window_radius> before(s);
  std::optional<PlacedWindows> placed;
  bool failed = false;
  try {
    placed = ScanForWindows<PlainStore>(s, windows);
    failed = FailureFlagged(s.window_scan_radius);
  } catch (const FloatingPointError&) {
    // A depth that is not a number selects no ring: a failure of its own, unless a statement
    // before it failed.
    if (!FailureFlagged(s.window_scan_radius)) throw;
    failed = true;
  }
  if (failed) {
    ClearFloatingPointFlags();
    before.Restore(s);
    ForgetValue(s);
    placed = ScanForWindows<CheckedStore>(s, windows);
  }
  if (!placed) FailScanBound(s.softening_point_radius[8]);
  return *placed;
}

// Step 8: each placed window is the side of a cylinder of its radius, one coke layer high (m2).
// A window the search could not place has no area of its own: the radius it took from the
// window before it (or from the end of the scan) would count that window's area again.
void ComputeWindowAreas(CalcState& s, int windows, const PlacedWindows& placed) {
  for (int j = 1; j <= windows; ++j) {
    if (!placed[static_cast<std::size_t>(j)]) {
      s.window_area[j] = 0.0;
      continue;
    }
    const double radius = s.window_radius[j];
    s.window_area[j] = Checked(CokeThicknessAtDepth(LineValue(radius)) * (2.0L * kPi) * radius);
    s.window_area_total = Checked(s.window_area_total + static_cast<long double>(s.window_area[j]));
  }
}

void WarnAboutUnstoredWindows(std::int32_t count) {
  ui().ShowWarning(kWarningTitle, "Liczba okien koksowych (" + std::to_string(count) +
                                      ") przekracza " + std::to_string(kMaxCokeWindows) +
                                      "; położenie i powierzchnię obliczono tylko dla " +
                                      std::to_string(kMaxCokeWindows) + " pierwszych okien.");
}

}  // namespace

double CokeThicknessAtDepth(double depth_m) {
  return state().coke_layer_thickness[RingOfDepth(depth_m)];
}

double LayerPairAtDepth(double depth_m) {
  return state().layer_pair_thickness[RingOfDepth(depth_m)];
}

void ComputeCokeWindows() {
  CalcState& s = state();
  s.window_area.fill(0.0);
  FindDeepestLevels(s);
  // From the apex of the zone's lower boundary on the axis to its deepest upper boundary.
  s.active_height = Checked(static_cast<long double>(s.softening_level_max) - s.melting_level[1]);
  CountCokeWindows(s);
  ComputeLayerThicknesses(s);
  FitSofteningLine(s);
  s.window_area_total = 0.0;  // also without windows: no total is left from an earlier run
  if (s.coke_window_count <= 0) return;
  const int windows = StoredCokeWindows(s.coke_window_count);
  const PlacedWindows placed = SearchWindows(s, windows);
  ComputeWindowAreas(s, windows, placed);
  if (s.coke_window_count > kMaxCokeWindows) WarnAboutUnstoredWindows(s.coke_window_count);
}

}  // namespace cz

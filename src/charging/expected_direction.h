#pragma once
// The expected direction of change of the charging programme, read from the probes' gas
// profile of the run: where the gas passes too freely (little CO used) more ore is wanted,
// where it hardly passes (the gas used to the full and cool) less ore. The gas indices are
// those of the furnace's diagnosis: the CO utilisation eta_k = CO2 / (CO + CO2) x 100 at each
// probe point, its mean weighted by the rings' area shares, the centre and wall differences
// (mean - eta_1, mean - eta_8, points) and the temperature ratios T_1 / mean and T_8 / mean.
//
// The direction is a text for the engineer and a wanted sign of each ring's ore/coke ratio; it
// never goes into the calculation of the zone (the zone model's levels hardly answer a ring's
// blast share). The rule that ore where gas passes freely holds it back is the textbook one
// (Geerdes, Toxopeus, van der Vliet, Modern Blast Furnace Ironmaking, 2009, on burden and gas
// distribution); every threshold below is judgement, to be set against the furnace's history.

#include <array>
#include <string>
#include <vector>

#include "charging/charging_simulation.h"
#include "data/calc_state.h"

namespace cz::charging {

// Judgement thresholds, CO utilisation in percentage points, temperatures as ratios to the
// area-weighted mean of the eight points.
inline constexpr double kStrongWallFlowPoints = 3.0;       // wall used this much below the mean
inline constexpr double kWeakWallFlowTempRatio = 0.8;      // and cooler than this: a quiet wall
inline constexpr double kStrongCentreFlowPoints = 15.0;    // axis this far below the mean ...
inline constexpr double kStrongCentreFlowTempRatio = 3.0;  // ... and this much hotter
inline constexpr double kWeakCentreFlowPoints = 5.0;       // axis used nearly as much as the mean

// The gas indices of the probe profile.
struct GasIndices {
  std::array<double, kRings> utilisation_pct{};  // eta_k
  double mean_utilisation_pct = 0.0;             // area-weighted
  double centre_difference = 0.0;                // mean - eta_1, points
  double wall_difference = 0.0;                  // mean - eta_8, points
  double middle_peak_pct = 0.0;                  // largest eta of rings 3 to 7
  double axis_temp_ratio = 0.0;                  // T_1 / area-weighted mean T
  double wall_temp_ratio = 0.0;                  // T_8 / area-weighted mean T
};

struct ExpectedDirection {
  bool known = false;  // false: the probes give no gas at some point, no direction
  GasIndices indices;
  std::vector<std::string> findings;  // one sentence each: what the probes show, what to do
  // The wanted change of each ring's ore/coke ratio: +1 up, -1 down, 0 no view.
  std::array<int, kRings> wanted{};
};

// From a completed run's probe gas (probe_co, probe_co2, probe_temp at points 1..8) and the
// rings' areas.
ExpectedDirection ExpectedDirectionFromProbes(const CalcState& run);

// The direction as one paragraph, "Expected direction of change (from the probes; judgement
// thresholds): ...".
std::string DirectionText(const ExpectedDirection& direction);

// Whether programme B (its result `b`) moves each ring's ore/coke ratio the wanted way from
// programme A (`a`), as one sentence.
std::string MoveAgainstDirection(const ExpectedDirection& direction, const ChargingResult& a,
                                 const ChargingResult& b);

}  // namespace cz::charging

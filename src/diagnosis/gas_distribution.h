#pragma once
// The gas distribution over the throat radius from the below-burden probe: how well each
// point's gas was used (CO utilisation), how hot it is against the area mean, whether its sample
// holds the top gas's CO + CO2, and the share of the blast the wall ring takes.

#include <cstddef>

#include "data/calc_state.h"
#include "platform/array1.h"

namespace cz {

struct GasDistribution {
  Array1<double, 8> co_utilisation{};  // %, CO2 / (CO + CO2) x 100 of the probe gas
  Array1<double, 8> temp_ratio{};      // probe gas temperature / area-mean temperature
  Array1<double, 8> dilution{};        // (CO + CO2) of the point / that of the top gas
  double top_co_utilisation = 0;       // %, of the corrected top gas
  double mean_co_utilisation = 0;      // %, area-weighted over the eight rings
  double mean_probe_temp = 0;          // degC, area-weighted
  double centre_difference = 0;        // points, mean - axis
  double wall_difference = 0;          // points, mean - wall
  double peak_co_utilisation = 0;      // %, best of rings 3 to 7
  std::size_t peak_ring = 0;
  double wall_below_peak = 0;  // points, peak - wall
  double dilution_min = 0;     // the smallest of the eight
  std::size_t dilution_min_ring = 0;
  double wall_gas_load = 0;  // the wall ring's share of the blast over its share of the area
};

// The distribution the run's probe gas and ring blast give. Area weights are ring_area[k] /
// throat_area, normalised by their sum; a ratio with a zero or non-finite divisor is NaN.
GasDistribution DistributeGas(const CalcState& s);

}  // namespace cz

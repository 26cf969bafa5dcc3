#include "diagnosis/gas_distribution.h"

#include <cmath>
#include <limits>

namespace cz {
namespace {

constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

double Ratio(double numerator, double denominator) {
  if (denominator == 0 || !std::isfinite(denominator)) return kNoValue;
  return numerator / denominator;
}

// CO utilisation (%) of a gas of CO and CO2 in vol %.
double CoUtilisation(double co, double co2) { return Ratio(co2, co + co2) * 100.0; }

// The area-weighted mean over the eight rings of a per-point figure.
double AreaMean(const CalcState& s, const Array1<double, 8>& values) {
  double weighted = 0;
  double weights = 0;
  for (std::size_t k = 1; k <= 8; ++k) {
    const double w = Ratio(s.ring_area[k], s.throat_area);
    weighted += w * values[k];
    weights += w;
  }
  return Ratio(weighted, weights);
}

}  // namespace

GasDistribution DistributeGas(const CalcState& s) {
  GasDistribution g;
  Array1<double, 8> temps{};
  const double top_carbon_gas = s.probe_co[9] + s.probe_co2[9];
  for (std::size_t k = 1; k <= 8; ++k) {
    g.co_utilisation[k] = CoUtilisation(s.probe_co[k], s.probe_co2[k]);
    g.dilution[k] = Ratio(s.probe_co[k] + s.probe_co2[k], top_carbon_gas);
    temps[k] = s.probe_temp[k];
  }
  g.top_co_utilisation = CoUtilisation(s.probe_co[9], s.probe_co2[9]);
  g.mean_co_utilisation = AreaMean(s, g.co_utilisation);
  g.mean_probe_temp = AreaMean(s, temps);
  for (std::size_t k = 1; k <= 8; ++k) g.temp_ratio[k] = Ratio(temps[k], g.mean_probe_temp);
  g.centre_difference = g.mean_co_utilisation - g.co_utilisation[1];
  g.wall_difference = g.mean_co_utilisation - g.co_utilisation[8];

  g.peak_ring = 3;
  for (std::size_t k = 4; k <= 7; ++k) {
    if (g.co_utilisation[k] > g.co_utilisation[g.peak_ring]) g.peak_ring = k;
  }
  g.peak_co_utilisation = g.co_utilisation[g.peak_ring];
  g.wall_below_peak = g.peak_co_utilisation - g.co_utilisation[8];

  g.dilution_min_ring = 1;
  for (std::size_t k = 2; k <= 8; ++k) {
    if (g.dilution[k] < g.dilution[g.dilution_min_ring]) g.dilution_min_ring = k;
  }
  g.dilution_min = g.dilution[g.dilution_min_ring];

  double blast = 0;
  for (std::size_t k = 1; k <= 8; ++k) blast += s.ring_blast[k];
  g.wall_gas_load = Ratio(Ratio(s.ring_blast[8], blast), Ratio(s.ring_area[8], s.throat_area));
  return g;
}

}  // namespace cz

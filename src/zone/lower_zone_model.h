#pragma once
// Temperature functions of the lower zone: molar heat capacities of the gases and of FeO,
// specific heats of slag and coke, the heat of the solution-loss reaction and the rate at which
// it gasifies carbon. T in degC; K = T + 273 inside the heat-capacity formulas. Every function
// returns the extended-precision value of its formula, to be rounded where it is stored.

#include "balance/heat_capacity.h"
#include "zone/loop_arithmetic.h"

namespace cz {

inline long double Kelvin(long double t) { return t + 273.0L; }

// c_CO(T), kcal/(kmol degC).
inline long double MolarHeatCo(long double t) { return MolarHeatCapacityCo(Kelvin(t)); }

// c_N2(T), kcal/(kmol degC).
inline long double MolarHeatN2(long double t) { return MolarHeatCapacityN2(Kelvin(t)); }

// c_H2(T), kcal/(kmol degC).
inline long double MolarHeatH2(long double t) { return MolarHeatCapacityH2(Kelvin(t)); }

// c_FeO(T), kcal/(kmol degC); 71 kg/kmol turns it into kcal/(kg degC).
inline long double MolarHeatFeO(long double t) { return MolarHeatCapacityFeO(Kelvin(t)); }

// cs_slag(T), kcal/(kg degC).
inline long double SlagSpecificHeat(long double t) { return 0.226L + 0.0001L * (t - 1000.0L); }

// cs_coke(T), kcal/(kg degC).
inline long double CokeSpecificHeat(long double t) { return 0.3795L + 0.00055L * (t - 1000.0L); }

// Heat taken by the solution-loss reaction C + CO2 = 2 CO at burden temperature t, kcal per kg
// of carbon: 36800 kcal/kmol at 298 K, less the shift of the reaction heat from 298 K to t
// (88804 = 298^2).
inline long double SolutionHeatPerCarbon(long double t) {
  const long double k = Kelvin(t);
  const long double rise = k - 298.0L;  // K above 298 K
  const long double shift = 1.53L * (k * FastLog(k / 298.0L) + 298.0L - k) -
                            1.02L * 0.001L * (rise * rise) +
                            150000.0L * (rise * rise) / (2.0L * k * 88804.0L);
  return (36800.0L - shift) / 12.0L;
}

// Carbon gasified by the solution loss, kg/h per degC of burden heating: a triangle over the
// burden temperature t that rises from 0 at 1000 degC to `peak` at 1400 degC and falls back to 0
// at 1450 degC; 0 outside. Its integral over 1000 to 1450 degC is 225 * peak.
inline long double SolutionCarbonRate(double t, double peak) {
  if (t < 1000.0) return 0.0L;
  if (t < 1400.0) return (t - 1000.0L) * peak / 400.0L;
  if (t <= 1450.0) return (1450.0L - t) * peak / 50.0L;
  return 0.0L;
}

}  // namespace cz

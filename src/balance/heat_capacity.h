#pragma once
// Molar heat capacities of the furnace gases and of FeO at K kelvin, kcal per kmol and kelvin,
// in the form a + b K + c / K^2 that the balances and the lower zone share:
//   N2   6.83 + 0.0009 K  - 12000 / K^2        CO   6.79 + 0.00098 K - 11000 / K^2
//   CO2 10.57 + 0.0021 K  - 206000 / K^2       H2   6.52 + 0.00078 K + 12000 / K^2
//   H2O  7.3  + 0.00245 K + 8000 / K^2         O2   7.16 + 0.001 K   - 40000 / K^2
//   FeO 11.66 + 0.002 K   - 67000 / K^2
// Each returns the extended-precision value of its formula, evaluated left to right, to be
// rounded where it is stored.

namespace cz {

inline long double MolarHeatCapacityN2(long double k) {
  return 6.83L + 0.0009L * k - 12000.0L / (k * k);
}
inline long double MolarHeatCapacityCo(long double k) {
  return 6.79L + 0.00098L * k - 11000.0L / (k * k);
}
inline long double MolarHeatCapacityCo2(long double k) {
  return 10.57L + 0.0021L * k - 206000.0L / (k * k);
}
inline long double MolarHeatCapacityH2(long double k) {
  return 6.52L + 0.00078L * k + 12000.0L / (k * k);
}
inline long double MolarHeatCapacityH2O(long double k) {
  return 7.3L + 0.00245L * k + 8000.0L / (k * k);
}
inline long double MolarHeatCapacityO2(long double k) {
  return 7.16L + 0.001L * k - 40000.0L / (k * k);
}
inline long double MolarHeatCapacityFeO(long double k) {
  return 11.66L + 0.002L * k - 67000.0L / (k * k);
}

}  // namespace cz

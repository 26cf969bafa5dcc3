#pragma once
// The heat-transfer coefficients K1 and K2 as the reports give them: the state holds them in
// kcal/(h m3 degC), the results text and the ring details in MJ/(h m3 degC).

namespace cz {

// The results have always used 4.17 kJ per kcal (4.1868 exactly), and the furnace engineers
// compare against figures made with it.
inline constexpr long double kKcalToKj = 4.17L;
inline constexpr long double kKjToMj = 0.001L;
inline constexpr const char* kCoefficientUnit = "MJ/(h m3 degC)";

// kcal/(h m3 degC) to MJ/(h m3 degC).
inline double InMegajoules(double kcal_coefficient) {
  return static_cast<double>(kcal_coefficient * kKcalToKj * kKjToMj);
}

}  // namespace cz

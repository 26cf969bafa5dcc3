#pragma once
// Heat to bring one kmol of each component of the injected coal and its carrier gas from T0 to
// T1 (K), kcal/kmol: the integral of its molar heat capacity a + b T + c / T^2 over the range,
// a D + (b / 2) S - c R, with S = T1^2 - T0^2, D = T1 - T0 and R = 1 / T1 - 1 / T0.
//
// Heat capacities (kcal per kmol and kelvin):
//   C    4    + 0.00102 T - 200000 / T^2     H2O  7.3  + 0.00245 T + 8000 / T^2
//   H2   6.52 + 0.00078 T + 12000 / T^2      N2   6.83 + 0.0009 T  - 12000 / T^2
//   O2   7.16 + 0.001 T   - 40000 / T^2

namespace cz {

struct HeatingRange {
  long double s;  // T1^2 - T0^2, K^2
  long double d;  // T1 - T0, K
  long double r;  // 1 / T1 - 1 / T0, 1/K
};

inline HeatingRange HeatingRangeOf(long double t0, long double t1) {
  return HeatingRange{t1 * t1 - t0 * t0, t1 - t0, 1.0L / t1 - 1.0L / t0};
}

inline long double CarbonHeating(const HeatingRange& h) {
  return 0.00051L * h.s + 4.0L * h.d + 200000.0L * h.r;
}
inline long double WaterHeating(const HeatingRange& h) {
  return 0.001225L * h.s + 7.3L * h.d - 8000.0L * h.r;
}
inline long double HydrogenHeating(const HeatingRange& h) {
  return 0.00039L * h.s + 6.52L * h.d - 12000.0L * h.r;
}
inline long double NitrogenHeating(const HeatingRange& h) {
  return 0.00045L * h.s + 6.83L * h.d + 12000.0L * h.r;
}
inline long double OxygenHeating(const HeatingRange& h) {
  return 0.0005L * h.s + 7.16L * h.d + 40000.0L * h.r;
}

}  // namespace cz

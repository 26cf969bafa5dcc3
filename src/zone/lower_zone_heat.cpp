// The heat terms of the lower zone of every ring: the heat the gas brings from the bottom less
// what the reserve zone keeps, the solution loss, the silicon reduction, the hot metal and the
// slag take; and the melting-heat coefficient that spreads what is left (the surplus) over the
// gas temperatures from 1020 degC to the bottom gas temperature Tb.
//
// The coefficient divides the surplus by the integral of the sink's shape (T - 1000) / (Tb - 1000)
// over the gas temperature, taken by the trapezoid rule in slices of 0.01 degC from 1020 degC up
// to the first T (accumulated by repeated addition) that is not below Tb.

#include "zone/lower_zone_heat.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "data/calc_state.h"
#include "data/data_lines.h"
#include "platform/errors.h"
#include "platform/floating_point.h"
#include "zone/zone_geometry_stage.h"
#include "zone/zone_messages.h"

namespace cz {
namespace {

constexpr std::size_t kRings = 8;

void ComputeHeatTerms(CalcState& s, std::size_t k) {
  // Thousands of m3 of hot blast per hour, and the ring's hot metal, kg/h.
  const long double q = s.ring_blast[k] / 1000.0L;
  const long double hot_metal = s.point_hot_metal[k] * q;
  // kcal/h: 159300 kcal per kmol (28 kg) of silicon reduced.
  s.silicon_heat[k] = Checked(0.01L * StoredLine(s, kHotMetalSi_184) * s.point_hot_metal[k] * q *
                              159300.0L / 28.0L);
  // kcal/h: hot metal at line 273 + 20 degC, 0.118 kcal/(kg degC) and 135 kcal/kg of melting.
  s.metal_heat[k] =
      Checked(hot_metal * ((StoredLine(s, kTappingTempBase_273) + 20.0L) * 0.118L + 135.0L));
  // kcal/h: slag at line 273 + 70 degC, 347.5 kcal/kg at 1300 degC and 0.5 kcal/(kg degC) above.
  s.slag_heat[k] = Checked(
      static_cast<long double>(s.slag_oxides) * s.point_hot_metal[k] / s.hot_metal_per_charge * q *
      ((StoredLine(s, kTappingTempBase_273) + 70.0L - 1300.0L) * 0.5L + 347.5L));
  s.lower_zone_heat_surplus[k] =
      Checked(static_cast<long double>(s.bottom_gas_heat[k]) - s.reserve_gas_heat[k] -
              s.solution_loss_heat[k] - s.silicon_heat[k] - s.metal_heat[k] - s.slag_heat[k] +
              1000.0L * s.ring_burden_heat_cap[k]);
}

[[noreturn]] void ThrowIntegralLimit(std::size_t k, double bottom_gas_temp) {
  throw ConvergenceError(
      "Obliczenia strefy dolnej nie są zbieżne: całkowanie ciepła topnienia od 1020 °C nie "
      "osiąga temperatury gazu u dołu strefy, " +
      OneDecimal(bottom_gas_temp) + " °C (pierścień " + std::to_string(k) + ").");
}

}  // namespace

void IntegrateMeltHeat(CalcState& s, std::size_t k) {
  const double tb = s.ring_bottom_gas_temp[k];
  const long double span = tb - 1000.0L;  // degC, Tb - 1000
  const long double surplus = s.lower_zone_heat_surplus[k];
  double t = 1020.0;  // degC, upper end of the slice
  double integral = 0.0;
  s.melt_heat_integral[k] = integral;
  std::int32_t slices = 0;
  for (;;) {
    ++slices;
    const long double upper = (t - 1000.0L) / span;
    const long double lower = (t - 1000.0L - 0.01L) / span;
    integral = static_cast<double>(integral + (upper + lower) * 0.01L * 0.5L);
    CheckFloatingPoint();
    s.melt_heat_integral[k] = integral;
    // The coefficient of every pass: only the last one is kept. Each slice is positive (Tb above
    // 1020 degC, or a single slice), so the quotient can fail only where it fails in the first
    // pass; that pass and the last are evaluated.
    if (slices == 1 || t >= tb) {
      s.melt_heat_coefficient[k] = Checked(surplus / integral);
      if (s.melt_heat_coefficient[k] < 0.0) s.melt_heat_coefficient[k] = 0.0;
    }
    if (t >= tb) break;
    if (slices >= kMaxMeltIntegralSlices) ThrowIntegralLimit(k, tb);
    t = static_cast<double>(t + 0.01L);
  }
  s.melt_integral_passes[k] = slices;
}

void ComputeLowerZoneHeat() {
  CalcState& s = state();
  for (std::size_t k = 1; k <= kRings; ++k) ComputeHeatTerms(s, k);
  for (std::size_t k = 1; k <= kRings; ++k) IntegrateMeltHeat(s, k);
}

}  // namespace cz

// The heat terms of the lower zone of every ring: the heat the gas brings from the bottom less
// what the reserve zone keeps, the solution loss, the silicon reduction, the hot metal and the
// slag take; and the melting-heat coefficient that spreads what is left (the surplus) over the
// gas temperatures from 1020 degC to the bottom gas temperature Tb.
//
// The coefficient divides the surplus by the integral of the sink's shape (T - 1000) / (Tb - 1000)
// over the gas temperature, taken by the trapezoid rule in slices of 0.01 degC from 1020 degC up
// to the first T (accumulated by repeated addition) that is not below Tb.

#include "zone/lower_zone_heat.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/calc_state.h"
#include "data/data_lines.h"
#include "platform/calculation_step.h"
#include "platform/errors.h"
#include "platform/floating_point.h"
#include "zone/loop_arithmetic.h"
#include "zone/lower_zone_stage.h"
#include "zone/search_mode.h"
#include "zone/zone_messages.h"

namespace cz {
namespace {

constexpr std::size_t kRings = 8;

void ComputeHeatTerms(CalcState& s, std::size_t k) {
  const CalculationStep step("the lower-zone heat of ring", k);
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

// The integral after one more slice, the one that ends at t (degC); span = Tb - 1000.
inline double AddSlice(double integral, double t, long double span) {
  const long double upper = (t - 1000.0L) / span;
  const long double lower = (t - 1000.0L - 0.01L) / span;
  return static_cast<double>(integral + (upper + lower) * 0.01L * 0.5L);
}

// The coefficient of a pass: the surplus spread over the integral so far, 0 when negative.
void StoreMeltHeatCoefficient(CalcState& s, std::size_t k, double integral) {
  s.melt_heat_coefficient[k] =
      Checked(static_cast<long double>(s.lower_zone_heat_surplus[k]) / integral);
  if (s.melt_heat_coefficient[k] < 0.0) s.melt_heat_coefficient[k] = 0.0;
}

// An integration done for one bottom gas temperature: it depends on nothing else.
struct MeltIntegration {
  double bottom_gas_temp;  // Tb, degC
  double integral;         // the integral after its last slice
  std::int32_t slices;
};

// Ring k's integration taken from one done for its Tb without failure: the state ends as the
// integration slice by slice would leave it. Only the coefficient, the ring's own,
// is computed: after the first slice and after the last, as the integration computes it.
void ReuseMeltIntegration(CalcState& s, std::size_t k, const MeltIntegration& done) {
  const long double span = s.ring_bottom_gas_temp[k] - 1000.0L;
  const double first = AddSlice(0.0, 1020.0, span);
  s.melt_heat_integral[k] = first;
  StoreMeltHeatCoefficient(s, k, first);
  if (done.slices > 1) {
    s.melt_heat_integral[k] = done.integral;
    StoreMeltHeatCoefficient(s, k, done.integral);
  }
  s.melt_integral_passes[k] = done.slices;
}

// The integration for Tb without a flag test per slice; nothing when a slice failed (the flags
// are then clear again) or the slices ran out, where the integration is done slice by slice.
std::optional<MeltIntegration> IntegrateUnchecked(double tb) {
  const long double span = tb - 1000.0L;  // degC, Tb - 1000
  double t = 1020.0;                      // degC, upper end of the slice
  double integral = 0.0;
  std::int32_t slices = 0;
  for (;;) {
    ++slices;
    integral = AddSlice(integral, t, span);
    if (t >= tb) break;
    if (slices >= kMaxMeltIntegralSlices) return std::nullopt;
    t = static_cast<double>(t + 0.01L);
  }
  if (FailureFlagged(integral)) {
    ClearFloatingPointFlags();
    return std::nullopt;
  }
  return MeltIntegration{tb, integral, slices};
}

}  // namespace

void IntegrateMeltHeat(CalcState& s, std::size_t k) {
  const CalculationStep step("the melting heat of ring", k);
  const double tb = s.ring_bottom_gas_temp[k];
  const long double span = tb - 1000.0L;  // degC, Tb - 1000
  double t = 1020.0;                      // degC, upper end of the slice
  double integral = 0.0;
  s.melt_heat_integral[k] = integral;
  std::int32_t slices = 0;
  for (;;) {
    ++slices;
    integral = AddSlice(integral, t, span);
    CheckFloatingPoint();
    s.melt_heat_integral[k] = integral;
    // The coefficient of every pass: only the last one is kept. Each slice is positive (Tb above
    // 1020 degC, or a single slice), so the quotient can fail only where it fails in the first
    // pass; that pass and the last are evaluated.
    if (slices == 1 || t >= tb) StoreMeltHeatCoefficient(s, k, integral);
    if (t >= tb) break;
    if (slices >= kMaxMeltIntegralSlices) ThrowIntegralLimit(k, tb);
    t = static_cast<double>(t + 0.01L);
  }
  s.melt_integral_passes[k] = slices;
}

void ComputeLowerZoneHeat() {
  CalcState& s = state();
  for (std::size_t k = 1; k <= kRings; ++k) ComputeHeatTerms(s, k);
  if (LiteralSearches()) {
    for (std::size_t k = 1; k <= kRings; ++k) IntegrateMeltHeat(s, k);
    return;
  }
  // The integral depends on Tb alone, the same in every ring when it is the flame temperature:
  // it is taken once per distinct Tb (compared bit for bit), with the flags tested once at its
  // end; an integration that fails is done again slice by slice on the state, where it fails.
  std::vector<MeltIntegration> done;
  for (std::size_t k = 1; k <= kRings; ++k) {
    const double tb = s.ring_bottom_gas_temp[k];
    const auto same = std::find_if(done.begin(), done.end(), [tb](const MeltIntegration& d) {
      return std::bit_cast<std::uint64_t>(d.bottom_gas_temp) == std::bit_cast<std::uint64_t>(tb);
    });
    if (same != done.end()) {
      ReuseMeltIntegration(s, k, *same);
    } else if (const std::optional<MeltIntegration> integration = IntegrateUnchecked(tb)) {
      done.push_back(*integration);
      ReuseMeltIntegration(s, k, *integration);
    } else {
      IntegrateMeltHeat(s, k);
    }
  }
}

}  // namespace cz

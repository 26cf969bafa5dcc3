// Calculation stage 3: the lower zone of every ring, from the reserve zone to the tuyeres.
// Preparation of the gas and heat terms, the heat terms of the lower zone
// (lower_zone_heat.cpp), a first estimate of K2, then the marches that calibrate K2 and find
// the softening and melting isotherm levels (march_isotherms.cpp).

#include "zone/lower_zone_stage.h"

#include <cstddef>

#include "data/calc_state.h"
#include "data/data_lines.h"
#include "platform/calculation_step.h"
#include "platform/floating_point.h"
#include "zone/lower_zone_model.h"
#include "zone/lower_zone_steps.h"

namespace cz {
namespace {

constexpr std::size_t kRings = 8;

// Depth of the tuyere level below the top of the throat, m.
constexpr long double kTuyereLevel = 25.6L;

// Gas masses, the gas at the bottom of the lower zone and the solution-loss heat.
void PrepareRing(CalcState& s, std::size_t k) {
  const CalculationStep step("the lower-zone gases of ring", k);
  const long double q = s.ring_blast[k] / 1000.0L;  // thousands of m3 of hot blast per hour
  const long double tb = s.ring_bottom_gas_temp[k];
  // kg/h: carbon gasified outside the tuyeres, spread over 225 degC of the rate triangle.
  s.solution_carbon_rate[k] = Checked(s.point_carbon[k] * q);
  s.solution_rate_peak[k] = Checked(s.solution_carbon_rate[k] / 225.0L);
  // kg/h from the water equivalents: kcal/(h degC) over kcal/(m3 degC) gives m3/h, times
  // kg/kmol over 22.4 m3/kmol.
  s.ring_n2_mass[k] = Checked(s.ring_n2_heat_cap[k] / 0.356L * 28.0L / 22.4L);
  s.ring_h2_mass[k] = Checked(s.ring_h2_heat_cap[k] / 0.336L * 2.0L / 22.4L);
  s.ring_co_mass[k] = Checked(s.ring_co_heat_cap[k] / 0.359L * 28.0L / 22.4L);
  // kcal/(h degC): the tuyere gases at Tb, kg/h times kcal/(kmol degC) over kg/kmol.
  s.bottom_gas_heat_cap[k] = Checked(s.ring_co_volume[k] * 28.0L / 22.4L * MolarHeatCo(tb) / 28.0L +
                                     s.ring_h2_volume[k] * 2.0L / 22.4L * MolarHeatH2(tb) / 2.0L +
                                     s.ring_n2_volume[k] * 28.0L / 22.4L * MolarHeatN2(tb) / 28.0L);
  s.bottom_gas_heat[k] = Checked(s.bottom_gas_heat_cap[k] * tb);  // kcal/h
  s.reserve_gas_heat[k] =
      Checked(static_cast<long double>(s.ring_gas_heat_cap[k]) * s.reserve_zone_gas_temp[k]);
  // kcal/h: 36800 kcal per kmol (12 kg) of carbon gasified.
  s.solution_loss_heat[k] = Checked(s.point_carbon[k] * q * 36800.0L / 12.0L);
}

// The first estimate of K2: the K2 that would pass the gas heat (less what the reserve zone keeps
// and the solution loss takes) from the bottom to the reserve zone across the whole height below
// it, at the difference between the bottom gas and the hot metal (line 273 + 20 degC).
void EstimateRingK2(CalcState& s, std::size_t k) {
  const CalculationStep step("the first K2 estimate of ring", k);
  // kcal/h, m3 and degC.
  const long double heat = static_cast<long double>(s.bottom_gas_heat[k]) - s.reserve_gas_heat[k] -
                           s.solution_loss_heat[k];
  const long double volume = (kTuyereLevel - s.reserve_zone_level[k]) * s.ring_area[k];
  const long double difference = static_cast<long double>(s.ring_bottom_gas_temp[k]) -
                                 StoredLine(s, kTappingTempBase_273) + 20.0L;
  s.k2_coefficient[k] = Checked(heat / (volume * difference));
}

}  // namespace

void PrepareLowerZone() {
  CalcState& s = state();
  for (std::size_t k = 1; k <= kRings; ++k) PrepareRing(s, k);
}

void EstimateK2() {
  CalcState& s = state();
  for (std::size_t k = 1; k <= kRings; ++k) EstimateRingK2(s, k);
}

void RunZoneGeometryStage() {
  PrepareLowerZone();
  ComputeLowerZoneHeat();
  EstimateK2();
  MarchIsotherms();
}

}  // namespace cz

#pragma once
// A small constructed furnace for the tests of stages 2 and 3: the same typical ring in all eight
// rings (the values of reference_upper_zone.py and reference_lower_zone.py), with the furnace
// values the two stages read. Tests change one ring to show a behaviour.

#include <cstddef>

#include "data/calc_state.h"
#include "platform/floating_point.h"

namespace cz::testing {

// Upper-zone data of ring k: 6 m2, 30000 m3/h of blast, stock-line gas 250 degC, probe gas
// 600 degC.
inline void SetTypicalUpperRing(CalcState& s, std::size_t k) {
  s.ring_area[k] = 6.0;
  s.ring_blast[k] = 30000.0;
  s.point_fit_temp[k] = 250.0;
  s.probe_temp[k] = 600.0;
  s.probe_co[k] = 22.0;
  s.probe_co2[k] = 20.0;
  s.probe_h2[k] = 2.0;
  s.probe_n2[k] = 56.0;
  s.h_co[k] = 186.0;
  s.h_co2[k] = 251.0;
  s.h_h2[k] = 186.0;
  s.h_n2[k] = 186.0;
  s.h_h2o[k] = 270.0;
  s.point_gas_volume[k] = 1400.0;
  s.point_water[k] = 10.0;
  s.point_hot_metal[k] = 870.0;
  s.point_carbon[k] = 90.0;
  s.ring_descent_rate[k] = 7.2;
  s.point_coke[k] = 450.0;
  s.point_nut1[k] = 20.0;
  s.point_nut2[k] = 0.0;
}

// The constructed furnace, as stage 1 would leave it (reference_temp as after a load).
inline void SetTypicalFurnace(CalcState& s) {
  s = CalcState{};
  for (std::size_t k = 1; k <= 8; ++k) SetTypicalUpperRing(s, k);
  s.reference_temp = 10.0;
  s.hot_metal_per_charge = 50000.0;
  s.slag_oxides = 12000.0;
  s.data_lines[184] = 0.62;   // % Si in hot metal
  s.data_lines[198] = 200.0;  // kg flue dust per charge
  s.data_lines[206] = 30.0;   // % C in flue dust
  s.data_lines[273] = 1480.0;
  s.data_lines[274] = 1.5;
  s.tuyere_carbon = 230.0;
  s.n2_input = 980.0;
  s.h2_input = 2.3;
  s.simnp_carbon = 0.0066;
  s.layer_descent = 7.2;
  s.flame_temp = 2300.005;
  s.coke_c = 87.0;
  s.nut1_c = 85.0;
  s.nut2_c = 85.0;
  s.softening_temp = 1100.0;
  s.melting_temp = 1260.0;
  ClearFloatingPointFlags();
}

}  // namespace cz::testing

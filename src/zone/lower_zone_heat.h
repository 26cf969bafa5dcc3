#pragma once
// The melting-heat integration of one ring (part of ComputeLowerZoneHeat).

#include <cstddef>
#include <cstdint>

#include "data/calc_state.h"

namespace cz {

// Slices the integration may take: 1 000 000 slices of 0.01 degC reach 11 020 degC, four times
// any flame temperature; a bottom gas temperature beyond that is not a furnace's.
inline constexpr std::int32_t kMaxMeltIntegralSlices = 1000000;

// melt_heat_integral[k] and melt_heat_coefficient[k] of ring k from lower_zone_heat_surplus[k]
// and ring_bottom_gas_temp[k]; melt_integral_passes[k] counts the slices. Throws
// ConvergenceError at kMaxMeltIntegralSlices, FloatingPointError (Tb = 1000 degC).
void IntegrateMeltHeat(CalcState& s, std::size_t k);

}  // namespace cz

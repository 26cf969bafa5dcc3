#pragma once
// What the charging simulation takes from the loaded data file and the furnace: the masses of
// one charge and their bulk densities (as the burden is shared over the rings), the rings' area
// shares and the wall radius of the drawn throat; and, for the comparison, the run's ore/coke
// ratio of each ring and the probe points' CO utilisation.

#include <array>

#include "charging/charging_simulation.h"
#include "data/calc_state.h"

namespace cz::charging {

// The coke batch carries the coke and both coke nuts (the data file does not say which batch
// the nuts go with); the ore batch the eight ore materials. Each bulk density is the mass-
// weighted one of its materials: mass / sum(mass_i / density_i).
ChargingFurnace FurnaceFromState(const CalcState& s);

// Ore/coke ratio (kg/kg) of each ring from the run's distribution of the burden: the ring's
// ore materials over its coke and nuts. Needs a run's stage 1.
std::array<double, kRings> RunRingOreCokeRatio(const CalcState& s);

// CO utilisation CO2 / (CO + CO2) at each probe point, from the probe gas; NaN where the probe
// gives neither gas.
std::array<double, kRings> ProbeCoUtilisation(const CalcState& s);

}  // namespace cz::charging

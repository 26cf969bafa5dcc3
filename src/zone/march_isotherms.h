#pragma once
// The parts of MarchIsotherms, for the stage and for tests on one ring.

#include <cstddef>
#include <optional>

#include "data/calc_state.h"
#include "zone/lower_zone_march.h"

namespace cz {

// The set-up of the marches: march_step, reserve_level_max and march_length of every ring.
void SetUpMarches(CalcState& s);

// Pass 2 (softening) or 3 (melting) for ring k with march_end_temp as set: the start-temperature
// raise above K2 = 10000, the march, the level and the coke flow there. `known_end`: where the
// calibration showed this march to end (see IsothermEnds), used instead of marching when it
// holds.
void MarchToIsotherm(CalcState& s, std::size_t k, MarchPass pass,
                     const std::optional<MarchValues>& known_end = std::nullopt);

}  // namespace cz

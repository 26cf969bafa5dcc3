#pragma once
// Line k of the data file in the calculation state, as stored, for the tests that build a
// furnace line by line.

#include "data/calc_state.h"
#include "data/data_lines.h"

namespace cz::testing {

inline double& Line(int k) { return StoredLine(state(), k); }

}  // namespace cz::testing

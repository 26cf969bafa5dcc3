#pragma once
// The expected direction of change of the charging programme as the charging window shows it:
// taken from the diagnosis verdicts of the run, stated for the engineer and never fed into the
// zone calculation.

#include <QString>

#include "data/calc_state.h"

namespace cz {

// The paragraph under the charging window's rings for the run's state, or the request for a
// run when there is none (nullptr).
QString ExpectedDirectionText(const CalcState* run);

}  // namespace cz

#pragma once
// The expected direction of change of the charging programme, from the diagnosis of the run:
// the one place where the diagnosis's verdicts come into the charging window.

#include <QString>

#include "data/calc_state.h"

namespace cz {

// The sentence shown under the charging window's rings for the run's state, or for no run.
// Until the diagnosis is part of the program it says that no verdict is available.
QString ExpectedDirectionText(const CalcState* run);

}  // namespace cz

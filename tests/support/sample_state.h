#pragma once
// The calculation state as a run finds it after loading a bundled sample: a fresh state, the
// file read, the built-in constants set and no floating-point flag left over; and the same with
// the inputs prepared, as the balance stage's first step leaves them; and the state stage 1
// leaves on the reference sample, made once.

#include <string>

#include "balance/balance_stage.h"
#include "data/calc_state.h"
#include "data/data_file.h"
#include "platform/floating_point.h"
#include "support/paths.h"

namespace cz::testing {

inline void LoadSample(const std::string& name) {
  ResetState();
  ReadDataFile(SamplePath(name));
  SetBuiltInConstants();
  ClearFloatingPointFlags();
}

inline void LoadSampleAndPrepareInputs(const std::string& name) {
  LoadSample(name);
  PrepareInputs();
}

// The state after stage 1 of the reference sample's first run.
inline const CalcState& ReferenceSampleAfterStage1() {
  static const CalcState after = [] {
    LoadSample("2023-11-05.pzd");
    RunBalanceStage();
    return state();
  }();
  return after;
}

}  // namespace cz::testing

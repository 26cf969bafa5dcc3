#pragma once
// The expected direction of change of the charging programme, taken from the diagnosis of the
// run: each verdict that calls for a change of the programme (more ore to the wall for a strong
// wall flow, more coke to the axis for a flat zone, ...) gives a wanted sign of the ore/coke
// ratio at the axis ring or the wall ring, so that the charging window and the diagnosis window
// say the same. Verdicts without a charging consequence (a sound inverted V: keep the
// programme; a diluted sample: check the probe; legs at a cap; an irregular zone) want no move.
//
// The direction is a text for the engineer and a wanted sign of each ring's ore/coke ratio; it
// never goes into the calculation of the zone (the zone model's levels hardly answer a ring's
// blast share). The thresholds behind the verdicts are the diagnosis's own.

#include <array>
#include <string>
#include <vector>

#include "charging/charging_simulation.h"
#include "data/calc_state.h"
#include "diagnosis/diagnosis.h"

namespace cz::charging {

// The wanted change of each ring's ore/coke ratio (ring 1 the axis first): +1 up, -1 down,
// 0 no view.
using WantedChange = std::array<int, kRings>;

// The wanted change the verdict of this code calls for; all zero for a code without a charging
// consequence and for a code the diagnosis does not know.
WantedChange WantedChangeOfVerdict(const std::string& code);

struct ExpectedDirection {
  bool known = false;                 // false: no diagnosis, no direction
  std::vector<std::string> verdicts;  // the codes that call for a change, in verdict order
  std::vector<std::string> findings;  // one sentence each: the verdict and what to change
  WantedChange wanted{};
};

// From the verdicts of a diagnosis. Where two verdicts want a ring moved opposite ways the ring
// gets no wanted move, and a finding says so.
ExpectedDirection ExpectedDirectionFromDiagnosis(const Diagnosis& diagnosis);

// From the diagnosis of a completed run's state.
ExpectedDirection ExpectedDirectionOfRun(const CalcState& run);

// The direction as one paragraph, "Expected direction of change (from the diagnosis: v-zone;
// not used by the zone calculation): ...".
std::string DirectionText(const ExpectedDirection& direction);

// Whether programme B (its result `b`) moves each ring's ore/coke ratio the wanted way from
// programme A (`a`), as one sentence.
std::string MoveAgainstDirection(const ExpectedDirection& direction, const ChargingResult& a,
                                 const ChargingResult& b);

}  // namespace cz::charging

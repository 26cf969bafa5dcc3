#pragma once
// The table of findings: from the shape class, the cap flags and the gas indices of a diagnosis
// to the verdicts an engineer reads at the morning meeting.

#include <string>
#include <vector>

#include "diagnosis/diagnosis.h"

namespace cz {

// The verdicts of a diagnosis whose shape class, rings and indices are set, in the order the
// window lists them: the sample's trust first, then the zone, then the wall.
std::vector<Verdict> FindVerdicts(const Diagnosis& diagnosis);

// Every code a verdict may have, in the order FindVerdicts may give them.
const std::vector<std::string>& VerdictCodes();

}  // namespace cz

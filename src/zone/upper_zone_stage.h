#pragma once
// Calculation stage 2: upper-zone heat exchange of every ring, alfa, K1 and the reserve zone.

namespace cz {

// The design's name; the stage computes the upper zone and the reserve zone, not an isotherm.
void RunIsothermStage();

}  // namespace cz

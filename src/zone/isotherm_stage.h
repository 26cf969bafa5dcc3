#pragma once
// Calculation stage 2: upper-zone heat exchange of every ring, alfa, K1 and the reserve zone.

namespace cz {

void RunIsothermStage();

}  // namespace cz

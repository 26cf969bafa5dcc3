#pragma once
// Calculation stage 3: lower-zone heat exchange, K2, the softening and melting isotherms.

namespace cz {

void RunZoneGeometryStage();
void ComputeLowerZoneHeat();
void MarchIsotherms();

}  // namespace cz

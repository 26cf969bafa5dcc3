#pragma once
// Calculation stage 3: lower-zone heat exchange, K2, the softening and melting isotherms.

namespace cz {

// The design's name; the stage computes the lower zone and both isotherm levels.
void RunZoneGeometryStage();
void ComputeLowerZoneHeat();
void MarchIsotherms();

}  // namespace cz

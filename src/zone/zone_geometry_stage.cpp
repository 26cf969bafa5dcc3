// Placeholder until this unit is built; replaced by its implementation.
#include "zone/zone_geometry_stage.h"
#include <stdexcept>

namespace cz {
void RunZoneGeometryStage() { throw std::logic_error("not built yet"); }
void ComputeLowerZoneHeat() { throw std::logic_error("not built yet"); }
void MarchIsotherms() { throw std::logic_error("not built yet"); }
}  // namespace cz

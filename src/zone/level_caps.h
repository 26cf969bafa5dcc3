#pragma once

namespace cz {

// Caps the softening and melting levels at 24.6 m and 25.6 m and writes the drawing copies in
// millimetres (softening_level_mm, melting_level_mm, reserve_zone_level_mm).
void ClampAndScaleLevels();

}  // namespace cz

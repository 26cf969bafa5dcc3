#pragma once

namespace cz {

// The caps as stored (m below the top of the throat): a level equal to its cap was capped, or
// the march ended right on it. The reserve zone is capped by the upper-zone stage itself.
inline constexpr double kReserveZoneLevelCap = 21.6;
inline constexpr double kSofteningLevelCap = 24.6;
inline constexpr double kMeltingLevelCap = 25.6;  // the tuyere level

// Caps the softening and melting levels at 24.6 m and 25.6 m and writes the drawing copies in
// millimetres (softening_level_mm, melting_level_mm, reserve_zone_level_mm).
void ClampAndScaleLevels();

}  // namespace cz

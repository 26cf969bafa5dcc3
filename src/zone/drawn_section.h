#pragma once
// What drawing the run's pictures stores in the calculation state, computed without a canvas:
// the softening points as the zone drawing places them (to which the coke windows fit their
// line) and the layer thicknesses in millimetres (as the coke windows' drawing rescales them).
// The drawing class calls these on its canvas; a run that draws no picture calls them alone.
// Both leave the floating-point status flags as they found them, as drawing does.

namespace cz {

// softening_point_radius and softening_point_depth (m) of the eight probe points, from
// softening_level_mm: point 1 at 270 mm from the axis, points 2 to 8 on their radial lines.
void StoreDrawnSofteningPoints();

// coke_layer_thickness and ore_layer_thickness of rings 1 to 8 from m to mm, in place; the wall
// (entry 9) takes ring 8's.
void ThicknessesToMillimetres();

}  // namespace cz

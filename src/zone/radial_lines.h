#pragma once
// The radial lines of the furnace section: line 1 on the axis, line 9 on the wall, lines 2 to 8
// between them. The drawing places the zone's points on them, and the run needs them without a
// picture too: the coke windows fit their line to the softening points as drawn.

namespace cz {

// Distance from the axis (mm) of radial line K (1 axis .. 9 wall) at depth wartosc (mm below
// the top of the throat); 0 for line 1, below the tuyere level and for a K that is no line.
double RadialLineRadius(int K, double wartosc);

}  // namespace cz

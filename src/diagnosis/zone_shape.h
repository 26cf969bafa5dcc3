#pragma once
// The cohesive zone's shape from its softening levels: the apex, the legs, the span and the
// class (flat, inverted V, V, W, irregular). A ring whose level was set by a cap has no position
// of its own, so no leg, trough or apex is taken from it.

#include <cstddef>
#include <string>

#include "diagnosis/diagnosis.h"
#include "platform/array1.h"

namespace cz {

struct ZoneShape {
  ShapeClass shape_class = ShapeClass::kIrregular;
  std::size_t apex_ring = 0;  // ring of the smallest uncapped softening level; 0 for none
  double apex_level = 0;      // m below the top of the throat; NaN without an apex
  double span = 0;            // m, deepest minus shallowest uncapped softening level
  double leg_below_apex = 0;  // m, the far leg's level minus the apex's (wall side for an
                              // apex in rings 1-4, axis side else); NaN without a leg
  double trough_depth = 0;    // m, the deepest trough between a minimum in ring 1 or 2 and
                              // one further out, below the deeper of the two; 0 for none
};

// The shape of softening levels (m, rings 1..8) with their cap flags, for a run of
// `window_count` coke windows (below 1: none; it makes a zone flat only where the zone is highest
// at the axis or its shape cannot be told) and layer pairs of `layer_pair` m.
ZoneShape ClassifyZone(const Array1<double, 8>& softening, const Array1<bool, 8>& capped,
                       double window_count, double layer_pair);

// The part of the furnace section at a depth below the top of the throat (m), as the drawing
// lays it out: "throat", "shaft", "belly", "bosh", "hearth".
std::string SectionAtDepth(double depth);

}  // namespace cz

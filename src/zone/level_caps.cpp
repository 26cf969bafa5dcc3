// The isotherm levels as the drawing and the results text take them: the softening level at
// most 24.6 m and the melting level at most 25.6 m below the top of the throat (the tuyere level
// lies at 25.6 m), and copies of the three levels in millimetres for the drawing.

#include "zone/level_caps.h"

#include <cmath>
#include <cstddef>

#include "data/calc_state.h"
#include "platform/floating_point.h"

namespace cz {
namespace {

// A level above its cap, or one that is not a number, becomes the cap. The NaN test comes
// first: an ordered comparison with a NaN would raise the invalid-operation flag.
void Cap(double& level, double cap) {
  if (std::isnan(level) || level > cap) level = cap;
}

}  // namespace

void ClampAndScaleLevels() {
  CalcState& s = state();
  for (std::size_t k = 1; k <= 8; ++k) {
    Cap(s.softening_level[k], kSofteningLevelCap);
    Cap(s.melting_level[k], kMeltingLevelCap);
    s.softening_level_mm[k] = Checked(s.softening_level[k] * 1000.0L);
    s.melting_level_mm[k] = Checked(s.melting_level[k] * 1000.0L);
    s.reserve_zone_level_mm[k] = Checked(s.reserve_zone_level[k] * 1000.0L);
  }
}

}  // namespace cz

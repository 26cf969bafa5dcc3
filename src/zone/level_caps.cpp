// Placeholder until this unit is built; replaced by its implementation.
#include "zone/level_caps.h"
#include <stdexcept>

namespace cz {
void ClampAndScaleLevels() { throw std::logic_error("not built yet"); }
}  // namespace cz

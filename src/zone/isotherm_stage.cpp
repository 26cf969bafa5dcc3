// Placeholder until this unit is built; replaced by its implementation.
#include "zone/isotherm_stage.h"
#include <stdexcept>

namespace cz {
void RunIsothermStage() { throw std::logic_error("not built yet"); }
}  // namespace cz

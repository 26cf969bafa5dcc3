// Placeholder until this unit is built; replaced by its implementation.
#include "balance/balance_stage.h"
#include <stdexcept>

namespace cz {
void PrepareInputs() { throw std::logic_error("not built yet"); }
}  // namespace cz

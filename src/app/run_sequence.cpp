// Placeholder until this unit is built; replaced by its implementation.
#include "app/run_sequence.h"
#include <stdexcept>

namespace cz {
void RunSequence(RunView&) { throw std::logic_error("not built yet"); }
void CokeWindowStep(RunView&) { throw std::logic_error("not built yet"); }
}  // namespace cz

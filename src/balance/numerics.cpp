// Placeholder until this unit is built; replaced by its implementation.
#include "balance/numerics.h"
#include <stdexcept>

namespace cz {
void SolveLinearSystem() { throw std::logic_error("not built yet"); }
void FitLine() { throw std::logic_error("not built yet"); }
double LineValue(double) { throw std::logic_error("not built yet"); }
}  // namespace cz

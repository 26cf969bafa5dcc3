// Placeholder until this unit is built; replaced by its implementation.
#include "zone/coke_windows.h"
#include <stdexcept>

namespace cz {
void ComputeCokeWindows() { throw std::logic_error("not built yet"); }
double CokeThicknessAtDepth(double) { throw std::logic_error("not built yet"); }
double LayerPairAtDepth(double) { throw std::logic_error("not built yet"); }
}  // namespace cz

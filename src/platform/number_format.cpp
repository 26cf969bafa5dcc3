// Placeholder until this unit is built; replaced by its implementation.
#include "platform/number_format.h"
#include <stdexcept>

namespace cz {
std::string FormatFixed(double, int, int, const NumberFormat&) { throw std::logic_error("not built yet"); }
std::string FormatGrouped(double, int, int, const NumberFormat&) { throw std::logic_error("not built yet"); }
}  // namespace cz

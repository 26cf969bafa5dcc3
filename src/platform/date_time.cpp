// Placeholder until this unit is built; replaced by its implementation.
#include "platform/date_time.h"
#include <stdexcept>

namespace cz {
double ToDateTime(std::chrono::system_clock::time_point) { throw std::logic_error("not built yet"); }
std::string FormatDateTime(double, const std::array<std::string, 12>&) { throw std::logic_error("not built yet"); }
}  // namespace cz

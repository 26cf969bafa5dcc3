// Placeholder until this unit is built; replaced by its implementation.
#include "report/results_report.h"
#include <stdexcept>

namespace cz {
std::vector<std::string> WriteResultsReport(const std::string&, const NumberFormat&) { throw std::logic_error("not built yet"); }
}  // namespace cz

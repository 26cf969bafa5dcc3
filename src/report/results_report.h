#pragma once
// The results text of a run.

#include <string>
#include <vector>

#include "platform/number_format.h"

namespace cz {

// The lines of the results text, from the calculation state. `title` is the main window's
// current title (the report's second line).
std::vector<std::string> WriteResultsReport(const std::string& title, const NumberFormat& format);

}  // namespace cz

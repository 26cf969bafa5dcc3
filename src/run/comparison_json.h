#pragma once
// The comparison of two runs as JSON, for cohesive-zone-batch --compare --json.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "report/ring_comparison.h"
#include "run/file_run.h"

namespace cz {

// {"format_version", "program_version", "first": RUN, "second": RUN, "change", "rows":
// [{"table", "figure", "field", "column", "unit", "first", "second", "difference",
// "relative_change"}]} with RUN = {"file", "data_date_iso", "outcome", "exit_code"}; the first
// run is the base (difference = second - first, relative_change = difference / |first|, "change"
// says so); rows in the table's order (largest change by magnitude first); a value that is no
// result (a flat zone's window count, its layer thicknesses) and its changes are null.
nlohmann::ordered_json ComparisonJson(const FileRun& first, const FileRun& second,
                                      const std::vector<ComparisonRow>& rows);

}  // namespace cz

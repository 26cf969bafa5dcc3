#pragma once
// The one-line message of a run for tables and the results store: the failure's text, or the
// warnings shown.

#include <string>
#include <vector>

#include "run/file_run.h"

namespace cz {

// The warnings in the order first shown, joined with " | "; a text shown several times once,
// with its count: "text (3 times)".
std::string WarningsText(const std::vector<ShownWarning>& warnings);

// The error when the run failed, else the warnings' text (empty for a clean run).
std::string RunMessage(const FileRun& run);

}  // namespace cz

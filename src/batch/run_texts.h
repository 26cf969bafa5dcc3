#pragma once
// What one file's run writes on the terminal.

#include <string>
#include <vector>

#include "run/file_run.h"

namespace cz {

// The results text, one report line per text line.
std::string ResultsText(const std::vector<std::string>& report);

// The standard-error lines of a run: "FILE: Uwaga!: text" for each warning shown, then
// "FILE: message" for a failure other than impossible probe data (whose warning says it).
std::string MessageLines(const FileRun& run);

// The line before each results text when there are several files: "==> FILE <==".
std::string ResultsHeading(const std::string& path);

}  // namespace cz

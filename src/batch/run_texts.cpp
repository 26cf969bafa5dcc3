#include "batch/run_texts.h"

namespace cz {

std::string ResultsText(const std::vector<std::string>& report) {
  std::string text;
  for (const std::string& line : report) text += line + "\n";
  return text;
}

std::string MessageLines(const FileRun& run) {
  std::string lines;
  for (const ShownWarning& warning : run.warnings) {
    lines += run.path + ": " + warning.title + ": " + warning.text + "\n";
  }
  const bool said_by_warning =
      run.outcome == Outcome::kImpossibleProbeData && !run.warnings.empty();
  if (!run.error.empty() && !said_by_warning) lines += run.path + ": " + run.error + "\n";
  return lines;
}

std::string ResultsHeading(const std::string& path) { return "==> " + path + " <==\n"; }

}  // namespace cz

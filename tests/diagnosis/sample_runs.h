#pragma once
// Runs of the bundled samples and of the reference sample with other probe temperatures, as the
// command line runs them, for the diagnosis tests.

#include <map>
#include <string>
#include <vector>

#include "run/file_run.h"
#include "support/paths.h"
#include "support/probe_files.h"

namespace cz::testing {

inline FileRun RunFile(const std::string& path) {
  FileRunSettings settings;
  settings.keep_state = true;
  settings.keep_document = true;
  return RunProbeFile(path, settings);
}

inline FileRun RunSample(const std::string& name) { return RunFile(SamplePath(name)); }

// The reference sample with the gas temperatures (degC) of probe points 1 to 8 replaced:
// lines 240 to 247 of the data file.
inline FileRun RunWithProbeTemps(const ScratchFolder& folder, const std::vector<int>& temps) {
  std::map<int, std::string> lines;
  for (std::size_t k = 0; k < temps.size(); ++k) {
    lines[240 + static_cast<int>(k)] = std::to_string(temps[k]);
  }
  return RunFile(WriteEditedSample(folder, "2023-11-05.pzd", lines));
}

}  // namespace cz::testing

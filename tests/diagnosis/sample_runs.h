#pragma once
// Runs of the bundled samples as the command line runs them, for the diagnosis tests.

#include <string>

#include "run/file_run.h"
#include "support/paths.h"

namespace cz::testing {

inline FileRun RunFile(const std::string& path) {
  FileRunSettings settings;
  settings.keep_state = true;
  settings.keep_document = true;
  return RunProbeFile(path, settings);
}

inline FileRun RunSample(const std::string& name) { return RunFile(SamplePath(name)); }

}  // namespace cz::testing

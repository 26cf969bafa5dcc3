#pragma once
// Probe data files for the tests, made from the bundled sample by replacing some of its lines.

#include <map>
#include <string>

#include "support/paths.h"
#include "support/tool_runner.h"

namespace cz::testing {

// The sample 2023-11-05.pzd with line k (counted from 1) replaced by `replacements`[k] for each
// k given; the other lines, their labels and CR LF line ends stay.
inline std::string EditedSample(const std::map<int, std::string>& replacements) {
  const std::string sample = ReadWholeFile(SamplePath("2023-11-05.pzd"));
  std::string edited;
  int line = 1;
  for (std::size_t start = 0; start < sample.size(); ++line) {
    std::size_t end = sample.find('\n', start);
    end = end == std::string::npos ? sample.size() : end + 1;
    const auto replacement = replacements.find(line);
    edited += replacement == replacements.end() ? sample.substr(start, end - start)
                                                : replacement->second + "\r\n";
    start = end;
  }
  return edited;
}

// Writes the edited sample as `name` in the folder and returns its path.
inline std::string WriteEditedSample(const ScratchFolder& folder, const std::string& name,
                                     const std::map<int, std::string>& replacements) {
  const std::string path = folder / name;
  WriteWholeFile(path, EditedSample(replacements));
  return path;
}

}  // namespace cz::testing

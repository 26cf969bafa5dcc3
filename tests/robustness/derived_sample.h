#pragma once
// Probe data files made from the bundled sample by replacing the numbers of some lines, as
// scripts/derive-sample does: each changed line keeps its label and its CR LF line end.

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/tool_runner.h"

namespace cz::testing {

inline constexpr const char* kSampleName = "2023-11-05.pzd";

inline std::string SampleBytes() {
  return ReadWholeFile(std::string(CZ_SOURCE_DIR) + "/samples/" + kSampleName);
}

// (line counted from 1, the token that replaces its number)
using LineChanges = std::vector<std::pair<int, std::string>>;

// The sample with the number of each given line replaced; the label after it stays.
inline std::string DerivedSample(const LineChanges& changes) {
  std::vector<std::string> lines;
  const std::string sample = SampleBytes();
  for (std::size_t start = 0; start <= sample.size();) {
    std::size_t end = sample.find('\n', start);
    if (end == std::string::npos) end = sample.size();
    lines.push_back(sample.substr(start, end - start));
    start = end + 1;
  }
  for (const auto& [line, token] : changes) {
    if (line < 1 || line > 302) throw std::invalid_argument("no line " + std::to_string(line));
    std::string& text = lines[line - 1];
    const std::size_t blank = text.find(' ');
    text = token + (blank == std::string::npos ? std::string() : text.substr(blank));
  }
  std::string derived;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    derived += lines[i] + (i + 1 < lines.size() ? "\n" : "");
  }
  return derived;
}

}  // namespace cz::testing

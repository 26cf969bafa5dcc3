#pragma once
// Probe data files for the tests, made from the bundled sample by replacing some of its lines
// (whole lines), or the numbers of some lines as scripts/derive-sample does.

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/paths.h"
#include "support/tool_runner.h"

namespace cz::testing {

inline constexpr const char* kSampleName = "2023-11-05.pzd";

inline std::string SampleBytes() { return ReadWholeFile(SamplePath(kSampleName)); }

// The sample with line k (counted from 1) replaced by `replacements`[k] for each k given; the
// other lines, their labels and CR LF line ends stay.
inline std::string EditedSample(const std::map<int, std::string>& replacements) {
  const std::string sample = SampleBytes();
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

// (line counted from 1, the token that replaces its number)
using NumberChanges = std::vector<std::pair<int, std::string>>;

// The sample with the number of each given line replaced; the label after it and the line's
// CR LF stay.
inline std::string DerivedSample(const NumberChanges& changes) {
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

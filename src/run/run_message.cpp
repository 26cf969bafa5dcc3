#include "run/run_message.h"

#include <map>

namespace cz {

std::string WarningsText(const std::vector<ShownWarning>& warnings) {
  std::vector<std::string> texts;
  std::map<std::string, int> counts;
  for (const ShownWarning& warning : warnings) {
    if (counts[warning.text]++ == 0) texts.push_back(warning.text);
  }
  std::string joined;
  for (const std::string& text : texts) {
    if (!joined.empty()) joined += " | ";
    joined += text;
    if (counts[text] > 1) joined += " (" + std::to_string(counts[text]) + " times)";
  }
  return joined;
}

std::string RunMessage(const FileRun& run) {
  if (!run.error.empty()) return run.error;
  return WarningsText(run.warnings);
}

}  // namespace cz

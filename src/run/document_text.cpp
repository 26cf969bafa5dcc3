#include "run/document_text.h"

#include <stdexcept>
#include <string_view>

#include "run/state_json.h"
#include "run/state_json_text.h"

namespace cz {

std::string RunDocumentText(const CalcState& state, const std::vector<std::string>& warnings,
                            const std::optional<std::string>& error, int exit_code,
                            const std::vector<int>& warning_points,
                            nlohmann::ordered_json diagnosis) {
  // The document with null for its state, whose text then takes the null's place. The members
  // before the state (versions and the date) hold no line end, so the first line that starts
  // the state member at the top level is it.
  nlohmann::ordered_json document = RunDocumentDated(DataDateIsoJson(state.data_date), nullptr,
                                                     warnings, error, exit_code, warning_points);
  document["diagnosis"] = std::move(diagnosis);
  const std::string shell = JsonText(document);
  constexpr std::string_view kMember = "\n  \"state\": ";
  constexpr std::string_view kStandIn = "null";
  const std::size_t member = shell.find(kMember);
  if (member == std::string::npos) throw std::logic_error("the run document has no state member");
  const std::size_t value = member + kMember.size();

  std::string text;
  text.reserve(shell.size() + 64 * 1024);  // a state is some 30-50 kB of text
  text.append(shell, 0, value);
  AppendStateJsonText(text, state, 1);
  text.append(shell, value + kStandIn.size());
  return text;
}

}  // namespace cz

#pragma once
// A run's JSON document as text, made without the state's tree: the same bytes as JsonText of
// RunDocument(StateJson(state), ...) with its "diagnosis" member, which every file of an
// output folder and of the store carries.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/calc_state.h"

namespace cz {

// JsonText of RunDocument(StateJson(state), warnings, error, exit_code, warning_points) with
// "diagnosis": `diagnosis` added at its end.
std::string RunDocumentText(const CalcState& state, const std::vector<std::string>& warnings,
                            const std::optional<std::string>& error, int exit_code,
                            const std::vector<int>& warning_points,
                            nlohmann::ordered_json diagnosis);

}  // namespace cz

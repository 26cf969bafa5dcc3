#pragma once
// The calculation state and the outcome of a run as JSON, for --json and the output folder.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/calc_state.h"

namespace cz {

// Every field under its own name, in list order. Arrays are JSON arrays from element 1, a
// matrix an array of its rows; numbers that are not finite are the strings "nan", "inf",
// "-inf".
nlohmann::ordered_json StateJson(const CalcState& s);

// {"state": ..., "warnings": [...], "error": null or text, "exit_code": n}.
nlohmann::ordered_json RunDocument(nlohmann::ordered_json state,
                                   const std::vector<std::string>& warnings,
                                   const std::optional<std::string>& error, int exit_code);

// The document as text: two-blank indents, a line end at the end. Bytes of a text that are no
// UTF-8 (a file name in another encoding) are written as U+FFFD.
std::string JsonText(const nlohmann::ordered_json& document);

}  // namespace cz

#pragma once
// The calculation state and the outcome of a run as JSON, for --json and the output folder.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/calc_state.h"

namespace cz {

// Every field under its own name, in list order. Arrays are JSON arrays from element 1, a
// matrix an array of its rows; numbers that are not finite are the strings "nan", "inf",
// "-inf".
nlohmann::ordered_json StateJson(const CalcState& s);

// A number of the state as JSON: itself, or "nan", "inf", "-inf" when it is no number.
nlohmann::ordered_json NumberJson(double value);

// The calculation state read back from StateJson's object (the "state" of a document, also of
// another program version): every field the object names is set; fields it lacks stay 0.
// Throws StateJsonError naming the field for a value of the wrong kind or size.
CalcState StateFromJson(const nlohmann::ordered_json& object);

struct StateJsonError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The schema of the state: {"format_version": n, "fields": {NAME: {"unit", "meaning", "stage",
// "shape"}}, "warning_codes": {CODE: [{"polish", "english"}]}}, fields in list order.
nlohmann::ordered_json SchemaJson();

// {"format_version": n, "program_version": text, "data_date_iso": "yyyy-mm-ddThh:mm" of the
// state's data_date (null when it is 0 or has none in the calendar), "state": ..., "warnings":
// [...], "warning_details": [...] (one per warning, warning_codes.h), "error": null or text,
// "exit_code": n}. `warning_points` holds the probe point given with each warning (0 for none;
// missing entries are 0).
nlohmann::ordered_json RunDocument(nlohmann::ordered_json state,
                                   const std::vector<std::string>& warnings,
                                   const std::optional<std::string>& error, int exit_code,
                                   const std::vector<int>& warning_points = {});

// RunDocument with its "data_date_iso" given (DataDateIsoJson) instead of read from `state`, for
// a document whose state is written apart from it (state_json_text.h).
nlohmann::ordered_json RunDocumentDated(nlohmann::ordered_json data_date_iso,
                                        nlohmann::ordered_json state,
                                        const std::vector<std::string>& warnings,
                                        const std::optional<std::string>& error, int exit_code,
                                        const std::vector<int>& warning_points = {});

// A run document's "data_date_iso" for a state's data_date: "yyyy-mm-ddThh:mm", or null when
// the date is 0, not finite or has none in the calendar.
nlohmann::ordered_json DataDateIsoJson(double data_date);

// The document as text: two-blank indents, a line end at the end. Bytes of a text that are no
// UTF-8 (a file name in another encoding) are written as U+FFFD.
std::string JsonText(const nlohmann::ordered_json& document);

}  // namespace cz

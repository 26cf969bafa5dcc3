#include "run/document_diagnosis.h"

#include <nlohmann/json.hpp>

#include "run/diagnosis_json.h"

namespace cz {

using Json = nlohmann::ordered_json;

DocumentDiagnosis ReadDocumentDiagnosis(const std::string& document) {
  // Of the top-level entries named "state" (the last one counts, as in a whole read): whether
  // there is one, and whether the last is an object, which is left out of what is built.
  bool state_named = false;
  bool at_state = false;
  bool state_is_object = false;
  const Json::parser_callback_t leave_out_state = [&](int depth, Json::parse_event_t event,
                                                      Json& parsed) {
    if (depth != 1) return true;
    if (event == Json::parse_event_t::key) {
      at_state = parsed == "state";
      if (at_state) {
        state_named = true;
        state_is_object = false;
      }
      return true;
    }
    if (event == Json::parse_event_t::object_start && at_state) {
      state_is_object = true;
      return false;
    }
    return true;
  };
  Json json = Json::parse(document, leave_out_state, false);
  DocumentDiagnosis read;
  read.is_run_document = json.is_object() && state_is_object;
  if (!json.is_object() || !state_named) return read;
  if (!json.contains("diagnosis")) {
    // A document of a program before the diagnosis: the diagnosis of its state.
    read.diagnosis = DiagnosisOfJson(Json::parse(document, nullptr, false));
    return read;
  }
  // The state as a stand-in, the diagnosis as it is: all that is read of this document.
  if (!json.contains("state")) json["state"] = Json::object();
  read.diagnosis = DiagnosisOfJson(json);
  read.diagnosis_entry = std::move(json["diagnosis"]);
  return read;
}

}  // namespace cz

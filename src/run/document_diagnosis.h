#pragma once
// A stored run's JSON document read for what the archive and the batch take from it when they
// do not write it out: whether it is a run's document at all, and its diagnosis. The state,
// nine tenths of the document, is checked as JSON but not built, unless the document is of a
// program before the diagnosis, whose diagnosis is made from the state.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "diagnosis/diagnosis.h"

namespace cz {

struct DocumentDiagnosis {
  bool is_run_document = false;        // JSON text of an object whose "state" is an object
  std::optional<Diagnosis> diagnosis;  // as DiagnosisOfDocument gives it of the whole document
  // The document's "diagnosis" entry as it stands, when it has one (what a brief keeps).
  std::optional<nlohmann::ordered_json> diagnosis_entry;
};

DocumentDiagnosis ReadDocumentDiagnosis(const std::string& document);

}  // namespace cz

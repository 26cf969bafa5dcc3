#pragma once
// The diagnosis of a run as JSON: the "diagnosis" object of a run's document, read back for a
// round trip and for the furnace's history in a results store, and its schema for --schema.

#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "diagnosis/diagnosis.h"

namespace cz {

// {"shape_class", "root_section" (null when the wall ring is at a cap), "indices": {NAME:
// {"value", "unit", "meaning"}}, "rings": {NAME: [8 values]}, "verdicts": [{"code", "polish",
// "english", "direction", "indices", "history"}], "baseline": {"runs", "days", "enough",
// "from_date", "to_date", "indices": {NAME: {"median", "spread", "runs"}}}}.
nlohmann::ordered_json DiagnosisJson(const Diagnosis& diagnosis);

// The diagnosis read back from DiagnosisJson's object. Throws StateJsonError (state_json.h)
// naming the entry for a value of the wrong kind or size.
Diagnosis DiagnosisFromJson(const nlohmann::ordered_json& object);

// The diagnosis of a run's JSON document text: its "diagnosis" object, or for a document
// without one the diagnosis of its state; nothing for a run that did not complete or a text
// that is no such document.
std::optional<Diagnosis> DiagnosisOfDocument(const std::string& document);
// The same of a document read already (whole, or with only its diagnosis read: see
// document_diagnosis.h).
std::optional<Diagnosis> DiagnosisOfJson(const nlohmann::ordered_json& json);

// The judged indices of a diagnosis by name, as the furnace's history keeps them.
std::map<std::string, double> JudgedIndices(const Diagnosis& diagnosis);

// {"shape_class": {...}, "indices": {NAME: {"unit", "meaning"}}, "rings": {...}, "verdicts":
// {CODE: ...}, "thresholds": [...]}: what --schema says of the diagnosis entries.
nlohmann::ordered_json DiagnosisSchemaJson();

}  // namespace cz

// A stored document read for its diagnosis without building its state gives what the whole
// read gives: the same diagnosis (or none) and the same verdict on whether it is a run's
// document, for real documents, older ones without a diagnosis and damaged ones.

#include "run/document_diagnosis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/diagnosis_json.h"
#include "run/file_run.h"
#include "run/state_json.h"
#include "support/paths.h"

namespace cz {
namespace {

using Json = nlohmann::ordered_json;

std::string DocumentOf(const std::string& sample) {
  FileRunSettings settings;
  settings.keep_document = true;
  return RunProbeFile(testing::SamplePath(sample), settings).document;
}

// The whole read: a run's document is an object whose "state" is an object.
bool WholeReadIsRunDocument(const std::string& document) {
  const Json json = Json::parse(document, nullptr, false);
  return json.is_object() && json.contains("state") && json["state"].is_object();
}

std::string DiagnosisText(const std::optional<Diagnosis>& d) {
  return d ? JsonText(DiagnosisJson(*d)) : std::string("none");
}

TEST(DocumentDiagnosisTest, GivesWhatTheWholeReadGives) {
  const std::string completed = DocumentOf("2024-03-11.pzd");
  const Json whole = Json::parse(completed);
  ASSERT_TRUE(whole.contains("diagnosis") && !whole["diagnosis"].is_null());
  Json older = whole;  // of a program before the diagnosis
  older.erase("diagnosis");
  Json state_number = whole;
  state_number["state"] = 5;
  Json no_state = whole;
  no_state.erase("state");
  Json null_diagnosis = whole;
  null_diagnosis["diagnosis"] = nullptr;
  const std::string diagnosis_text = whole["diagnosis"].dump();
  const std::string state_text = whole["state"].dump();

  struct Case {
    const char* name;
    std::string document;
  };
  const std::vector<Case> cases = {
      {"completed run", completed},
      {"older document", JsonText(older)},
      {"state a number", JsonText(state_number)},
      {"no state", JsonText(no_state)},
      {"diagnosis null", JsonText(null_diagnosis)},
      {"cut short", completed.substr(0, completed.size() / 2)},
      {"no JSON", "diagnosis"},
      {"an array", "[{\"state\": {}}]"},
      {"state twice, the last a number",
       "{\"state\": " + state_text + ", \"diagnosis\": " + diagnosis_text + ", \"state\": 1}"},
      {"state twice, the last an object",
       "{\"state\": 1, \"diagnosis\": " + diagnosis_text + ", \"state\": " + state_text + "}"},
      {"diagnosis before the state",
       "{\"diagnosis\": " + diagnosis_text + ", \"state\": " + state_text + "}"},
  };
  for (const Case& c : cases) {
    const DocumentDiagnosis read = ReadDocumentDiagnosis(c.document);
    EXPECT_EQ(read.is_run_document, WholeReadIsRunDocument(c.document)) << c.name;
    EXPECT_EQ(DiagnosisText(read.diagnosis),
              DiagnosisText(DiagnosisOfJson(Json::parse(c.document, nullptr, false))))
        << c.name;
  }
  // The cases reach both sides: a diagnosis read, one made from the state, and none.
  EXPECT_NE(DiagnosisText(ReadDocumentDiagnosis(completed).diagnosis), "none");
  EXPECT_NE(DiagnosisText(ReadDocumentDiagnosis(JsonText(older)).diagnosis), "none");
  EXPECT_EQ(DiagnosisText(ReadDocumentDiagnosis(JsonText(no_state)).diagnosis), "none");
}

}  // namespace
}  // namespace cz

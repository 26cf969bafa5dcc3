// The "diagnosis" object of a run's JSON document: read back to the same diagnosis, refused
// naming the entry when it is damaged, taken from an older document's state, and described by
// the schema.

#include "run/diagnosis_json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "run/file_run.h"
#include "run/state_json.h"
#include "support/paths.h"

namespace cz {
namespace {

using Json = nlohmann::ordered_json;

FileRun RunWithDocument(const std::string& sample) {
  FileRunSettings settings;
  settings.keep_document = true;
  return RunProbeFile(testing::SamplePath(sample), settings);
}

// Two diagnoses are the same when their JSON texts are: every index, ring, verdict and the
// baseline, NaN included.
std::string Text(const Diagnosis& d) { return JsonText(DiagnosisJson(d)); }

TEST(DiagnosisJsonTest, RoundTripOfTheDilutedSampleWithABaseline) {
  FileRun run = RunWithDocument("2023-12-03.pzd");
  ASSERT_TRUE(run.diagnosis.has_value());
  Baseline baseline;
  baseline.runs = 22;
  baseline.enough = true;
  baseline.from_date = 45233.5;
  baseline.to_date = 45263.5;
  baseline.indices.push_back({"dilution_min", 0.99, 0.004, 22});
  baseline.indices.push_back({"centre_difference", 13.5, std::nan(""), 21});
  AttachBaseline(*run.diagnosis, baseline);
  const Json json = DiagnosisJson(*run.diagnosis);
  const Diagnosis back = DiagnosisFromJson(Json::parse(JsonText(json)));
  EXPECT_EQ(Text(back), Text(*run.diagnosis));
  EXPECT_EQ(back.shape_class, run.diagnosis->shape_class);
  EXPECT_EQ(back.verdicts.front().code, "diluted-sample");
  EXPECT_FALSE(back.verdicts.front().history.empty());
  EXPECT_EQ(json["indices"]["centre_difference"]["unit"], "points");
  EXPECT_EQ(json["baseline"]["indices"]["dilution_min"]["median"], 0.99);
}

TEST(DiagnosisJsonTest, DocumentOfARunHoldsItsDiagnosis) {
  const FileRun run = RunWithDocument("2023-11-05.pzd");
  const Json document = Json::parse(run.document);
  EXPECT_EQ(document["diagnosis"]["shape_class"], "inverted-v");
  const std::optional<Diagnosis> read = DiagnosisOfDocument(run.document);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(Text(*read), Text(*run.diagnosis));
  // A document of a program before the diagnosis: diagnosed from its state, the same.
  Json older = document;
  older.erase("diagnosis");
  const std::optional<Diagnosis> from_state = DiagnosisOfDocument(JsonText(older));
  ASSERT_TRUE(from_state.has_value());
  EXPECT_EQ(Text(*from_state), Text(*run.diagnosis));
}

TEST(DiagnosisJsonTest, DamagedEntriesAreRefusedByName) {
  const FileRun run = RunWithDocument("2023-11-05.pzd");
  const Json good = DiagnosisJson(*run.diagnosis);
  struct Case {
    const char* pointer;
    Json value;
    const char* named;
  };
  for (const Case& c : {Case{"/shape_class", "u-shaped", "shape_class"},
                        Case{"/rings/softening", Json::array({1, 2}), "softening"},
                        Case{"/rings/melting_capped/0", 1, "melting_capped"},
                        Case{"/indices/apex_level/value", "high", "apex_level"},
                        Case{"/baseline/runs", 2.5, "runs"}}) {
    Json bad = good;
    bad[Json::json_pointer(c.pointer)] = c.value;
    try {
      DiagnosisFromJson(bad);
      ADD_FAILURE() << c.pointer << " was accepted";
    } catch (const StateJsonError& error) {
      EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
    }
  }
  EXPECT_FALSE(DiagnosisOfDocument("not json").has_value());
  // A run that did not complete has a null diagnosis.
  EXPECT_FALSE(
      DiagnosisOfDocument(JsonText(Json{{"state", Json::object()}, {"diagnosis", nullptr}}))
          .has_value());
}

TEST(DiagnosisJsonTest, SchemaDescribesEveryIndexOfADiagnosis) {
  const Json schema = DiagnosisSchemaJson();
  const FileRun run = RunWithDocument("2023-11-05.pzd");
  ASSERT_TRUE(run.diagnosis.has_value());
  EXPECT_EQ(schema["indices"].size(), run.diagnosis->indices.size());
  for (const DiagnosisIndex& index : run.diagnosis->indices) {
    const Json& entry = schema["indices"][index.name];
    EXPECT_EQ(entry["unit"], index.unit) << index.name;
    EXPECT_FALSE(entry["meaning"].get<std::string>().empty()) << index.name;
  }
  for (const Json& threshold : schema["thresholds"]) {
    EXPECT_TRUE(schema["indices"].contains(threshold["index"].get<std::string>()))
        << threshold.dump();
    EXPECT_FALSE(threshold["basis_text"].get<std::string>().empty()) << threshold.dump();
  }
}

}  // namespace
}  // namespace cz

// A computed run's document with its diagnosis held against the history: the diagnosis written
// again in place gives the bytes of the document read back and written whole, for the runs of
// the samples and for JSON texts that are not in RunProbeFile's layout.

#include "batch/diagnosis_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "run/file_run.h"
#include "support/paths.h"

namespace cz {
namespace {

FileRun RunOf(const std::string& sample) {
  FileRunSettings settings;
  settings.keep_document = true;
  return RunProbeFile(testing::SamplePath(sample), settings);
}

TEST(DiagnosisHistoryTest, TheDiagnosisWrittenInPlaceIsTheDocumentWrittenWhole) {
  const std::vector<std::string> samples = {"2023-11-05.pzd", "2023-11-19.pzd", "2023-12-03.pzd",
                                            "2024-01-10.pzd", "2024-02-14.pzd", "2024-03-11.pzd"};
  std::vector<FileRun> runs;
  for (const std::string& sample : samples) runs.push_back(RunOf(sample));
  DiagnosisHistory history;
  for (const FileRun& run : runs) history.Add(run);
  bool some_document_changed = false;
  for (const FileRun& run : runs) {
    SCOPED_TRACE(run.path);
    ASSERT_TRUE(run.diagnosis.has_value());
    FileRun whole = run;
    FileRun in_place = run;
    history.AttachTo(whole);
    history.AttachToComputed(in_place);
    EXPECT_EQ(in_place.document, whole.document);
    some_document_changed |= whole.document != run.document;
  }
  EXPECT_TRUE(some_document_changed);  // the history says something the lone runs did not
}

TEST(DiagnosisHistoryTest, ADocumentInAnotherLayoutIsReadBackAsAWhole) {
  FileRun sample = RunOf("2024-03-11.pzd");
  DiagnosisHistory history;
  history.Add(RunOf("2023-11-05.pzd"));
  history.Add(sample);
  const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(sample.document);
  nlohmann::ordered_json diagnosis_first = nlohmann::ordered_json::object();
  diagnosis_first["diagnosis"] = parsed["diagnosis"];
  for (const auto& [key, value] : parsed.items()) diagnosis_first[key] = value;
  struct Case {
    const char* name;
    std::string document;
  };
  const std::vector<Case> cases = {
      {"on one line", parsed.dump() + "\n"},
      {"without the last line end", sample.document.substr(0, sample.document.size() - 1)},
      {"with the diagnosis first", diagnosis_first.dump(2) + "\n"},
      {"no diagnosis member", "{\n  \"state\": {}\n}\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileRun whole = sample;
    whole.document = c.document;
    FileRun in_place = whole;
    history.AttachTo(whole);
    history.AttachToComputed(in_place);
    EXPECT_EQ(in_place.document, whole.document);
  }
}

}  // namespace
}  // namespace cz

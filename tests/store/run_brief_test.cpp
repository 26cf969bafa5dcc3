#include "store/run_brief.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "run/diagnosis_json.h"
#include "store/document_compression.h"
#include "support/paths.h"

namespace cz {
namespace {

using testing::SamplePath;

FileRun RunOfSample(const std::string& name) {
  FileRunSettings settings;
  settings.keep_document = true;
  return RunProbeFile(SamplePath(name), settings);
}

// A diagnosis as text that shows every value (NaN too), or "none".
std::string Shown(const std::optional<Diagnosis>& diagnosis) {
  return diagnosis ? DiagnosisJson(*diagnosis).dump() : "none";
}

RunKey KeyOf(const std::string& name) { return {Sha256Hex(name), "test"}; }

// Completed runs of several shapes, a run ended by impossible probe data and one whose file
// cannot be read: the brief gives what the whole document gives, whether it is made from the
// run as it is stored or from the document as it is read back.
TEST(RunBrief, ReadsAsTheWholeDocumentReads) {
  for (const char* name : {"2023-11-05.pzd", "2023-11-19.pzd", "2024-01-10.pzd", "2023-12-04.pzd",
                           "no-such-file.pzd"}) {
    SCOPED_TRACE(name);
    const FileRun run = RunOfSample(name);
    ASSERT_FALSE(run.document.empty());
    const DocumentDiagnosis whole = ReadDocumentDiagnosis(run.document);
    ASSERT_TRUE(whole.is_run_document);
    EXPECT_EQ(whole.diagnosis.has_value(), run.completed);
    const std::optional<StoredBrief> of_run = BriefOfRun(KeyOf(name), run, std::nullopt);
    const std::optional<StoredBrief> of_document =
        BriefOfDocument(KeyOf(name), whole, std::nullopt);
    ASSERT_TRUE(of_run.has_value());
    ASSERT_TRUE(of_document.has_value());
    for (const StoredBrief* brief : {&*of_run, &*of_document}) {
      const std::optional<DocumentDiagnosis> read = ReadBrief(KeyOf(name), *brief);
      ASSERT_TRUE(read.has_value());
      EXPECT_TRUE(read->is_run_document);
      EXPECT_EQ(Shown(read->diagnosis), Shown(whole.diagnosis));
    }
  }
}

// A run's document that does not end with the run's own diagnosis, as the run writes it, gives
// no brief of the run: the brief is made from the document when it is first read.
TEST(RunBrief, IsMadeOfTheRunOnlyWhereItsDocumentSaysTheSame) {
  const FileRun run = RunOfSample("2023-11-05.pzd");
  const nlohmann::ordered_json document = nlohmann::ordered_json::parse(run.document);
  FileRun other = run;
  other.diagnosis->shape_class =
      run.diagnosis->shape_class == ShapeClass::kFlat ? ShapeClass::kW : ShapeClass::kFlat;
  const std::vector<std::pair<std::string, FileRun>> cases = {
      {"written on one line",
       [&] {
         FileRun r = run;
         r.document = document.dump();
         return r;
       }()},
      {"no document",
       [&] {
         FileRun r = run;
         r.document.clear();
         return r;
       }()},
      {"another diagnosis", other},
      {"no diagnosis",
       [&] {
         FileRun r = run;
         r.diagnosis.reset();
         return r;
       }()},
      {"no state",
       [&] {
         FileRun r = run;
         const std::size_t state = r.document.find("\n  \"state\": {");
         r.document.replace(state, 12, "\n  \"stale\": {");
         return r;
       }()},
  };
  for (const auto& [what, r] : cases) {
    SCOPED_TRACE(what);
    EXPECT_FALSE(BriefOfRun(KeyOf("a"), r, std::nullopt).has_value());
  }
}

// A brief that was changed in any way does not check: it gives nothing, never other figures.
TEST(RunBrief, ADamagedBriefGivesNothing) {
  const FileRun run = RunOfSample("2023-11-05.pzd");
  const StoredBrief sound =
      *BriefOfRun(KeyOf("a"), run, StoredText{CompressDocument("Top\n"), ".,"});
  ASSERT_TRUE(ReadBrief(KeyOf("a"), sound).has_value());
  const StoredBrief of_another =
      *BriefOfRun(KeyOf("b"), RunOfSample("2024-01-10.pzd"), std::nullopt);
  struct Case {
    const char* what;
    std::function<void(StoredBrief&)> damage;
    RunKey key;
  };
  const std::vector<Case> cases = {
      {"a byte changed", [](StoredBrief& b) { b.bytes[b.bytes.size() / 2] ^= 0x20; }, KeyOf("a")},
      {"cut short", [](StoredBrief& b) { b.bytes.resize(b.bytes.size() - 3); }, KeyOf("a")},
      {"its check changed", [](StoredBrief& b) { b.check[0] = b.check[0] == '0' ? '1' : '0'; },
       KeyOf("a")},
      {"under another key", [](StoredBrief&) {}, KeyOf("b")},
      {"under another version", [](StoredBrief&) {}, {KeyOf("a").digest, "other"}},
      {"another run's, with its own check", [&](StoredBrief& b) { b = of_another; }, KeyOf("a")},
      {"another run's bytes", [&](StoredBrief& b) { b.bytes = of_another.bytes; }, KeyOf("a")},
      {"its text changed", [](StoredBrief& b) { b.text->bytes.back() ^= 1; }, KeyOf("a")},
      {"its text's format changed", [](StoredBrief& b) { b.text->format = ",."; }, KeyOf("a")},
      {"its text left out", [](StoredBrief& b) { b.text.reset(); }, KeyOf("a")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StoredBrief brief = sound;
    c.damage(brief);
    EXPECT_FALSE(ReadBrief(c.key, brief).has_value());
  }
}

}  // namespace
}  // namespace cz

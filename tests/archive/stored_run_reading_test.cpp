// What a reopen reads of its stored runs: many keys at once (the briefs read in one pass over
// the store and taken apart on the workers as they come) give what each key read alone (looked
// up on the calling thread) gives, with keys listed twice, a damaged brief, a run without a
// brief and a key never stored among them.
#include "archive/stored_run_reading.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run/diagnosis_json.h"
#include "run/file_run.h"
#include "store/results_store.h"
#include "support/paths.h"
#include "support/sql_on_store.h"
#include "support/tool_runner.h"

namespace cz {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;

RunKey KeyOf(int i) { return {Sha256Hex("stored run " + std::to_string(i)), "test"}; }

// What is compared of a read: whether it is a run's document, its diagnosis as JSON, its text.
std::string Shown(const StoredRunRead& read) {
  std::string shown = read.document.is_run_document ? "run document\n" : "no run document\n";
  shown += read.document.diagnosis ? DiagnosisJson(*read.document.diagnosis).dump() : "none";
  shown += "\n";
  if (read.text) {
    for (const std::string& line : *read.text) shown += line + "\n";
  } else {
    shown += "no text\n";
  }
  return shown;
}

TEST(StoredRunReading, ManyKeysAtOnceReadAsEachKeyAlone) {
  ScratchFolder scratch;
  const NumberFormat point{'.', ','};
  FileRunSettings settings;
  settings.keep_document = true;
  settings.keep_report = true;
  const std::vector<FileRun> runs = {
      RunProbeFile(testing::SamplePath("2024-03-04.pzd"), settings),
      RunProbeFile(testing::SamplePath("2023-11-19.pzd"), settings),
      RunProbeFile(testing::SamplePath("2023-12-04.pzd"), settings),  // fails
  };
  // Enough runs for the one pass over the briefs, each kept with its text.
  constexpr int kStored = 90;
  const std::string path = scratch / "results.sqlite";
  {
    ResultsStore store(path);
    for (int i = 0; i < kStored; ++i) {
      ASSERT_TRUE(store.Save(KeyOf(i), runs[static_cast<std::size_t>(i) % runs.size()], point));
    }
  }
  // Run 7's brief damaged, run 8's gone (a run stored before briefs were kept).
  testing::ExecuteOn(path, "UPDATE run_briefs SET brief = X'00' || brief WHERE digest = '" +
                               KeyOf(7).digest + "'; DELETE FROM run_briefs WHERE digest = '" +
                               KeyOf(8).digest + "';");
  std::vector<RunKey> keys;
  for (int i = 0; i < kStored; ++i) keys.push_back(KeyOf(i));
  keys.push_back(KeyOf(4));     // listed again
  keys.push_back(KeyOf(7));     // the damaged one again
  keys.push_back(KeyOf(1000));  // never stored
  keys.push_back(KeyOf(8));     // the one without a brief, again
  const StoredRunWants wants{true, point};

  // Each key alone on a copy of the store, then all at once on another.
  fs::copy_file(path, scratch / "alone.sqlite");
  fs::copy_file(path, scratch / "at-once.sqlite");
  std::vector<std::string> alone;
  {
    ResultsStore store(scratch / "alone.sqlite");
    for (const RunKey& key : keys)
      alone.push_back(Shown(ReadStoredRuns(store, {key}, wants, 1)[0]));
  }
  for (const unsigned workers : {1u, 4u}) {
    SCOPED_TRACE(workers);
    fs::copy_file(path, scratch / "at-once.sqlite", fs::copy_options::overwrite_existing);
    ResultsStore store(scratch / "at-once.sqlite");
    const std::vector<StoredRunRead> read = ReadStoredRuns(store, keys, wants, workers);
    ASSERT_EQ(read.size(), keys.size());
    for (std::size_t k = 0; k < keys.size(); ++k) {
      EXPECT_EQ(Shown(read[k]), alone[k]) << "key " << k;
    }
    EXPECT_TRUE(store.usable()) << store.problem();
  }
  // The reads are of something: the runs' diagnoses and texts, none for the key never stored.
  EXPECT_NE(alone[0].find("run document"), std::string::npos);
  EXPECT_EQ(alone[0].find("no text"), std::string::npos);
  EXPECT_EQ(alone[kStored + 2].find("no run document"), 0u);
}

}  // namespace
}  // namespace cz

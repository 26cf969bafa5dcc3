// The results store under faults, through the command line: a file rewritten during the run, a
// damaged row, the name a stored run gives its JSON, a store that cannot be used.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "batch/archive_outputs.h"
#include "batch/options.h"
#include "run/file_run.h"
#include "store/results_store.h"
#include "support/paths.h"
#include "support/sql_on_store.h"
#include "support/tool_runner.h"

namespace cz::testing {
namespace {

namespace fs = std::filesystem;

// The batch's store path with a file that a probe PC rewrites after the batch listed it: the
// listing looked the old bytes up, the run read the new ones, and the row is theirs.
TEST(StoreFaults, AFileRewrittenAfterListingIsStoredUnderTheBytesItsRunRead) {
  ScratchFolder scratch;
  const std::string file = scratch / "newest.pzd";
  const std::string old_bytes = ReadWholeFile(SamplePath("2023-11-05.pzd"));
  const std::string new_bytes = ReadWholeFile(SamplePath("2023-11-19.pzd"));
  WriteWholeFile(file, old_bytes);
  BatchOptions options;
  options.files = {file};
  options.store_path = scratch / "results.sqlite";
  options.quiet = true;
  FileRun run;
  {
    ArchiveOutputs outputs(options);  // lists the file and looks its bytes up
    WriteWholeFile(file, new_bytes);
    FileRunSettings settings;
    settings.keep_document = true;
    settings.keep_digest = true;
    run = RunProbeFile(file, settings);
    outputs.Keep(0, run, outputs.BytesToKeep(run));
  }
  ResultsStore store(*options.store_path);
  EXPECT_FALSE(store.Find({Sha256Hex(old_bytes), CZ_VERSION}).has_value());
  const std::optional<FileRun> stored = store.Find({Sha256Hex(new_bytes), CZ_VERSION});
  ASSERT_TRUE(stored.has_value()) << store.problem();
  const double new_zone_top =
      RunProbeFile(SamplePath("2023-11-19.pzd"), FileRunSettings{}).headline.zone_top;
  EXPECT_EQ(stored->headline.zone_top, new_zone_top);
  EXPECT_EQ(stored->headline.zone_top, run.headline.zone_top);
}

// One file stored, then asked for its JSON again: the output is the computed one, byte for
// byte, whatever happened to its row.
class StoredJsonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(scratch_ / "first");
    fs::create_directories(scratch_ / "second");
    fs::copy_file(SamplePath("2024-03-04.pzd"), scratch_ / "first/2024-03-04.pzd");
    fs::copy_file(SamplePath("2024-03-04.pzd"), scratch_ / "second/Renamed-Copy.pzd");
    const ToolRun stored = RunTool(
        {"--store", Store(), "--json", scratch_ / "first.json", scratch_ / "first/2024-03-04.pzd"},
        scratch_);
    ASSERT_EQ(stored.exit_code, 0) << stored.err;
    const ToolRun alone = RunTool(
        {"--json", scratch_ / "expected.json", scratch_ / "second/Renamed-Copy.pzd"}, scratch_);
    ASSERT_EQ(alone.exit_code, 0) << alone.err;
    expected_ = ReadWholeFile(scratch_ / "expected.json");
    ASSERT_FALSE(expected_.empty());
  }

  std::string Store() const { return scratch_ / "results.sqlite"; }

  ToolRun JsonOfSecond() const {
    return RunTool({"--quiet", "--store", Store(), "--json", scratch_ / "second.json",
                    scratch_ / "second/Renamed-Copy.pzd"},
                   scratch_);
  }

  ScratchFolder scratch_;
  std::string expected_;
};

TEST_F(StoredJsonTest, AStoredRunNamesThePathItWasGivenNow) {
  const ToolRun run = JsonOfSecond();
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::string json = ReadWholeFile(scratch_ / "second.json");
  EXPECT_NE(json.find("second/renamed-copy.pzd"), std::string::npos);
  EXPECT_EQ(json.find("first/"), std::string::npos);
  EXPECT_EQ(json, expected_);
}

TEST_F(StoredJsonTest, ARowWhoseDocumentCannotBeReadIsComputedAgainAndReplaced) {
  struct Case {
    const char* what;
    const char* sql;
  };
  for (const Case& c : {Case{"not JSON", "UPDATE runs SET state_json = 'x\x01garbage'"},
                        Case{"empty", "UPDATE runs SET state_json = ''"},
                        Case{"no state", "UPDATE runs SET state_json = '{\"a\": 1}'"},
                        Case{"cut short", "UPDATE runs SET state_json = substr(state_json, 1, 99)"},
                        Case{"noise", "UPDATE runs SET state_json = randomblob(2000)"}}) {
    SCOPED_TRACE(c.what);
    ExecuteOn(Store(), c.sql);
    const ToolRun run = JsonOfSecond();
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(ReadWholeFile(scratch_ / "second.json"), expected_);
    // The row now holds the new run: served from the store, the JSON is the same again.
    fs::remove(scratch_ / "second.json");
    const ToolRun again = JsonOfSecond();
    EXPECT_EQ(again.exit_code, 0) << again.err;
    EXPECT_EQ(ReadWholeFile(scratch_ / "second.json"), expected_);
  }
}

TEST_F(StoredJsonTest, NoiseInTheMiddleOfTheStoreNeverGivesAnEmptyOutput) {
  std::string bytes = ReadWholeFile(Store());
  ASSERT_GT(bytes.size(), 16384u);
  for (std::size_t i = bytes.size() / 2 - 4096; i < bytes.size() / 2 + 4096; ++i) {
    bytes[i] = static_cast<char>((i * 131) ^ 0x5a);
  }
  WriteWholeFile(Store(), bytes);
  const ToolRun run = JsonOfSecond();
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(ReadWholeFile(scratch_ / "second.json"), expected_) << run.err;
}

// A store that fails in any way: without --store-required the batch says so once and ends as
// it would without the store; with it, the batch ends with 3 after every file has run and the
// summary is written whole.
TEST(StoreFaults, StoreRequiredEndsWithThreeOnAnyFailureOfTheStore) {
  ScratchFolder scratch;
  std::vector<std::string> files;
  for (const char* name :
       {"2023-11-05.pzd", "2023-11-19.pzd", "2023-12-03.pzd", "2024-01-10.pzd", "2024-02-14.pzd"}) {
    files.push_back(SamplePath(name));
  }
  const ToolRun clean = RunTool({"--quiet", "--summary", scratch / "clean.csv", files[0], files[1],
                                 files[2], files[3], files[4]},
                                scratch);
  ASSERT_EQ(clean.exit_code, 0) << clean.err;
  const std::string summary = ReadWholeFile(scratch / "clean.csv");

  struct Case {
    std::string name;
    std::function<void(const std::string&)> prepare;  // makes the store at the path
    ToolStreams streams;
    std::string problem;
  };
  const auto store_of_another_program = [](const std::string& path) {
    ExecuteOn(path, "CREATE TABLE notes (text TEXT)");
  };
  const auto store_of_a_later_schema = [](const std::string& path) {
    ResultsStore{path};
    ExecuteOn(path, "PRAGMA user_version = 7");
  };
  const auto zero_filled = [](const std::string& path) {
    WriteWholeFile(path, std::string(8192, '\0'));
  };
  const auto cut_short = [&](const std::string& path) {
    RunTool({"--quiet", "--store", path, files[0]}, scratch);
    const std::string bytes = ReadWholeFile(path);
    WriteWholeFile(path, bytes.substr(0, bytes.size() / 3));
  };
  ToolStreams full_disk;
  full_disk.file_size_limit = 48 * 1024;  // room for the first runs, not for all
  const std::vector<Case> cases = {
      {"another program's", store_of_another_program, {}, "is a database of another kind"},
      {"a later schema", store_of_a_later_schema, {}, "has schema version 7"},
      {"zero-filled", zero_filled, {}, "is damaged or is not a database"},
      {"cut short", cut_short, {}, "is damaged or is not a database"},
      {"a full disk", [](const std::string&) {}, full_disk, "(while saving a run)"},
  };
  for (const Case& c : cases) {
    for (const bool required : {false, true}) {
      SCOPED_TRACE(c.name + (required ? " with --store-required" : ""));
      const std::string store = scratch / (c.name + std::to_string(required) + ".sqlite");
      c.prepare(store);
      std::vector<std::string> arguments = {"--quiet", "--store", store, "--summary",
                                            scratch / "s.csv"};
      if (required) arguments.push_back("--store-required");
      arguments.insert(arguments.end(), files.begin(), files.end());
      const ToolRun run = RunTool(arguments, scratch, {}, c.streams);
      EXPECT_EQ(run.exit_code, required ? 3 : 0) << run.err;
      EXPECT_EQ(ReadWholeFile(scratch / "s.csv"), summary);
      const std::string message = "cohesive-zone-batch: results store " + store + ": ";
      const std::size_t said = run.err.find(message);
      ASSERT_NE(said, std::string::npos) << run.err;
      EXPECT_EQ(run.err.find(message, said + 1), std::string::npos) << "said twice: " << run.err;
      EXPECT_NE(run.err.find(c.problem, said), std::string::npos) << run.err;
    }
  }
}

TEST(StoreFaults, StoreRequiredWithAWorkingStoreEndsAsWithout) {
  ScratchFolder scratch;
  const std::string store = scratch / "results.sqlite";
  for (int time = 0; time < 2; ++time) {  // computed, then from the store
    const ToolRun run = RunTool({"--quiet", "--store", store, "--store-required", "--summary",
                                 scratch / "s.csv", SamplePath("2024-03-04.pzd")},
                                scratch);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err, "");
  }
  const ToolRun alone = RunTool({"--store-required", SamplePath("2024-03-04.pzd")}, scratch);
  EXPECT_EQ(alone.exit_code, 2);
  EXPECT_NE(alone.err.find("--store-required needs --store PATH.sqlite"), std::string::npos);
}

// The results texts on standard output come from the store too, byte for byte as computed:
// under another name (the title names the file given), for several files with their
// headings, beside a file the store does not hold and beside rows of another program version;
// where the text was kept in another number format, the run is computed again.
// CZ_SEARCH_STATS tells whether anything was computed.
TEST(StoredResultsText, IsTheComputedTextByteForByte) {
  ScratchFolder scratch;
  fs::create_directories(scratch / "elsewhere");
  fs::copy_file(SamplePath("2024-01-10.pzd"), scratch / "elsewhere/Probe-2024-01-10b.pzd");
  const std::vector<std::string> stored_files = {
      SamplePath("2023-11-05.pzd"), SamplePath("2023-11-19.pzd"), SamplePath("2023-12-04.pzd"),
      SamplePath("2024-01-10.pzd")};
  const std::string store = scratch / "results.sqlite";
  ToolStreams counted;
  counted.environment = {{"CZ_SEARCH_STATS", "1"}};
  const auto run = [&](std::vector<std::string> arguments, const std::vector<std::string>& files,
                       bool with_store) {
    if (with_store) arguments.insert(arguments.end(), {"--store", store});
    arguments.insert(arguments.end(), files.begin(), files.end());
    return RunTool(arguments, scratch, {}, counted);
  };
  const ToolRun first = run({}, stored_files, true);
  ASSERT_EQ(first.exit_code, 1) << first.err;  // 2023-12-04.pzd: impossible probe data
  const std::string none_computed = "searches: upper 0, K2 0";
  // Rows of the same files by another program version, with other figures, beside this one's.
  ExecuteOn(store,
            "CREATE TEMP TABLE other AS SELECT * FROM runs; UPDATE other SET version = "
            "'0.0.1', zone_top_m = zone_top_m + 1, results_text = NULL; INSERT INTO runs "
            "SELECT * FROM other");

  struct Case {
    const char* what;
    std::vector<std::string> options;
    std::vector<std::string> files;
    bool served;
  };
  const std::vector<Case> cases = {
      {"the files stored", {}, stored_files, true},
      {"one of them", {}, {stored_files[0]}, true},
      {"another name", {}, {scratch / "elsewhere/Probe-2024-01-10b.pzd"}, true},
      {"some of them and one not stored",
       {},
       {stored_files[1], SamplePath("2024-02-14.pzd"), stored_files[0]},
       false},
      {"another number format", {"--locale", "pl_PL"}, {stored_files[0]}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ToolRun computed = run(c.options, c.files, false);
    const ToolRun stored = run(c.options, c.files, true);
    EXPECT_EQ(stored.exit_code, computed.exit_code);
    EXPECT_FALSE(stored.out.empty());
    EXPECT_EQ(stored.out, computed.out);
    EXPECT_EQ(stored.err.find(none_computed) != std::string::npos, c.served) << stored.err;
    EXPECT_EQ(computed.err.find(none_computed), std::string::npos) << computed.err;
  }
}

// A store with the runs of an older program beside this one's: the prune removes those, says
// how many and how many bytes went, and the file is smaller by them.
TEST(StorePrune, RemovesTheRunsOfOtherVersionsAndGivesTheRoomBack) {
  ScratchFolder scratch;
  const std::string store = scratch / "results.sqlite";
  const ToolRun current =
      RunTool({"--quiet", "--store", store, SamplePath("2023-11-05.pzd")}, scratch);
  ASSERT_EQ(current.exit_code, 0) << current.err;
  {
    ResultsStore older(store);
    FileRun run;
    run.path = "older.pzd";
    unsigned noise = 12345;  // documents that do not compress: the rows take room
    for (int i = 0; i < 30; ++i) {
      run.document.clear();
      for (int c = 0; c < 20000; ++c) {
        noise = noise * 1103515245u + 12345u;
        run.document += static_cast<char>('a' + (noise >> 16) % 26);
      }
      ASSERT_TRUE(older.Save({Sha256Hex(std::to_string(i)), "0.9.0"}, run)) << older.problem();
    }
  }
  const auto size = [&] { return static_cast<long long>(fs::file_size(store)); };
  const ToolRun pruned = RunTool({"--store", store, "--store-prune"}, scratch);
  EXPECT_EQ(pruned.exit_code, 0) << pruned.err;
  EXPECT_EQ(pruned.out, "");
  const std::string said = "cohesive-zone-batch: results store " + store +
                           ": removed 30 runs of other program versions than " + CZ_VERSION + "; ";
  ASSERT_EQ(pruned.err.rfind(said, 0), 0u) << pruned.err;
  const long long freed = std::stoll(pruned.err.substr(said.size()));
  EXPECT_GT(freed, 30 * 10000);
  const std::size_t after = pruned.err.find(" before, ");
  ASSERT_NE(after, std::string::npos);
  EXPECT_EQ(std::stoll(pruned.err.substr(after + 9)), size());
  ResultsStore kept(store);
  EXPECT_EQ(kept.RunCount(), 1);
  EXPECT_EQ(kept.FindAll(CZ_VERSION).size(), 1u);

  // Nothing more to remove; with a file, the batch runs after the prune.
  const ToolRun again = RunTool({"--quiet", "--store", store, "--store-prune", "--summary", "-",
                                 SamplePath("2023-11-05.pzd")},
                                scratch);
  EXPECT_EQ(again.exit_code, 0) << again.err;
  EXPECT_NE(again.err.find(": removed 0 runs"), std::string::npos) << again.err;
  EXPECT_EQ(Lines(again.out).size(), 2u);
}

TEST(StorePrune, AStoreThatCannotBePrunedSaysWhy) {
  ScratchFolder scratch;
  const std::string store = scratch / "other.sqlite";
  ExecuteOn(store, "CREATE TABLE notes (text TEXT)");
  const std::string bytes = ReadWholeFile(store);
  for (const bool required : {false, true}) {
    std::vector<std::string> arguments = {"--store", store, "--store-prune"};
    if (required) arguments.push_back("--store-required");
    const ToolRun run = RunTool(arguments, scratch);
    EXPECT_EQ(run.exit_code, required ? 3 : 2) << run.err;
    EXPECT_NE(run.err.find("is a database of another kind"), std::string::npos) << run.err;
  }
  EXPECT_EQ(ReadWholeFile(store), bytes);
  const ToolRun alone = RunTool({"--store-prune"}, scratch);
  EXPECT_EQ(alone.exit_code, 2);
  EXPECT_NE(alone.err.find("--store-prune needs --store PATH.sqlite"), std::string::npos);
}

}  // namespace
}  // namespace cz::testing

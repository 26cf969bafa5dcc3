// The results store under faults, through the command line: a file rewritten during the run, a
// damaged row, the name a stored run gives its JSON, a store that cannot be used.

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "batch/archive_outputs.h"
#include "batch/options.h"
#include "run/file_run.h"
#include "store/results_store.h"
#include "support/paths.h"
#include "support/tool_runner.h"

namespace cz::testing {
namespace {

namespace fs = std::filesystem;

// Runs one SQL statement on the store at `path`, outside the program (a damage, a foreign
// schema).
void ExecuteOn(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  const std::string text = error == nullptr ? "" : error;
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(code, SQLITE_OK) << text;
}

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
    outputs.Keep(0, run);
  }
  ResultsStore store(*options.store_path);
  EXPECT_FALSE(store.Find({Sha256Hex(old_bytes), CZ_VERSION}).has_value());
  const std::optional<FileRun> stored = store.Find({Sha256Hex(new_bytes), CZ_VERSION});
  ASSERT_TRUE(stored.has_value()) << store.problem();
  EXPECT_EQ(stored->headline.zone_top, 22.79567963214806);  // 2023-11-19.pzd
  EXPECT_EQ(stored->headline.zone_top, run.headline.zone_top);
}

// One file stored, then asked for its JSON again: the output is the computed one, byte for
// byte, whatever happened to its row.
class StoredJsonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(scratch_ / "first");
    fs::create_directories(scratch_ / "second");
    fs::copy_file(SamplePath("2023-11-05.pzd"), scratch_ / "first/2023-11-05.pzd");
    fs::copy_file(SamplePath("2023-11-05.pzd"), scratch_ / "second/Renamed-Copy.pzd");
    const ToolRun stored = RunTool(
        {"--store", Store(), "--json", scratch_ / "first.json", scratch_ / "first/2023-11-05.pzd"},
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
                        Case{"no state", "UPDATE runs SET state_json = '{\"a\": 1}'"}}) {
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

}  // namespace
}  // namespace cz::testing

// Stored runs reopened from their briefs, through the command line: every output as the runs'
// documents give it, from a store of the schema before briefs too, and never another figure from
// a brief that was changed.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/paths.h"
#include "support/sql_on_store.h"
#include "support/tool_runner.h"

namespace cz::testing {
namespace {

namespace fs = std::filesystem;

// What a batch wrote: its streams, exit code and summary.
struct Written {
  std::string out;
  std::string err;
  int exit_code = 0;
  std::string summary;
  bool computed = false;  // whether any file was computed

  bool operator==(const Written& other) const {
    return out == other.out && err == other.err && exit_code == other.exit_code &&
           summary == other.summary;
  }
};

class StoreBriefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"2023-11-05.pzd", "2023-11-19.pzd", "2023-12-03.pzd", "2023-12-04.pzd",
                             "2024-01-10.pzd", "2024-02-14.pzd"}) {
      files_.push_back(SamplePath(name));
    }
    first_ = Run(Store(), {"--summary"});
    ASSERT_TRUE(first_.computed);
    ASSERT_FALSE(first_.out.empty());
  }

  std::string Store() const { return scratch_ / "results.sqlite"; }

  // The batch on the files with `options`, the summary (for an option list ending in
  // --summary) written to a file of its own; CZ_SEARCH_STATS tells whether anything was
  // computed.
  Written Run(const std::string& store, std::vector<std::string> options) const {
    const std::string summary = scratch_ / "summary.csv";
    fs::remove(summary);
    if (!options.empty() && options.back() == "--summary") options.push_back(summary);
    std::vector<std::string> arguments = {"--store", store};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.insert(arguments.end(), files_.begin(), files_.end());
    ToolStreams counted;
    counted.environment = {{"CZ_SEARCH_STATS", "1"}};
    ToolRun run = RunTool(arguments, scratch_, {}, counted);
    Written written;
    const std::size_t stats = run.err.find("cohesive-zone-batch: searches: ");
    written.computed = stats == std::string::npos ||
                       run.err.find("searches: upper 0, K2 0", stats) == std::string::npos;
    written.err = run.err.substr(0, stats);
    written.out = run.out;
    written.exit_code = run.exit_code;
    if (fs::exists(summary)) written.summary = ReadWholeFile(summary);
    return written;
  }

  // A copy of the store as the first run left it.
  std::string CopyOfStore(const std::string& name) const {
    const std::string copy = scratch_ / (name + ".sqlite");
    fs::copy_file(Store(), copy, fs::copy_options::overwrite_existing);
    return copy;
  }

  ScratchFolder scratch_;
  std::vector<std::string> files_;
  Written first_;  // computed, with its results texts
};

const std::vector<std::vector<std::string>>& Outputs() {
  static const std::vector<std::vector<std::string>> outputs = {
      {"--summary"}, {"--quiet", "--summary"}, {"--diagnosis", "--summary"}, {}};
  return outputs;
}

// Each output reopened from the briefs alone (every document made unreadable) is what the runs'
// documents give, and the results texts are the computed ones.
TEST_F(StoreBriefsTest, AReopenFromTheBriefsIsTheReopenFromTheDocuments) {
  const std::string store = CopyOfStore("documents");
  for (const std::vector<std::string>& options : Outputs()) {
    SCOPED_TRACE(options.empty() ? "text" : options[0]);
    ExecuteOn(store, "DELETE FROM run_briefs");
    const Written from_documents = Run(store, options);
    EXPECT_FALSE(from_documents.computed);
    // The texts alone are read from the rows, and briefs are made only where documents are read.
    if (!options.empty()) {
      EXPECT_EQ(QueryOn(store, "SELECT count(*) FROM run_briefs"),
                QueryOn(store, "SELECT count(*) FROM runs"));
    }
    const std::string briefed = CopyOfStore("briefed");
    ExecuteOn(briefed, "UPDATE runs SET state_json = x'00'");
    const Written from_briefs = Run(briefed, options);
    EXPECT_FALSE(from_briefs.computed);
    EXPECT_EQ(from_briefs, from_documents);
  }
  const Written reopened = Run(Store(), {"--summary"});
  EXPECT_FALSE(reopened.computed);
  EXPECT_EQ(reopened, first_);
}

// A store written before briefs were kept (schema 2) gives the same outputs, is raised, and its
// runs gain their briefs for the next reopen.
TEST_F(StoreBriefsTest, AStoreOfTheSchemaBeforeBriefsGivesTheSameOutputs) {
  const std::string store = CopyOfStore("two");
  ExecuteOn(store, "DROP TABLE run_briefs; PRAGMA user_version = 2");
  for (int time = 0; time < 2; ++time) {
    SCOPED_TRACE(time);
    const Written reopened = Run(store, {"--summary"});
    EXPECT_FALSE(reopened.computed);
    EXPECT_EQ(reopened, first_);
    EXPECT_EQ(QueryOn(store, "PRAGMA user_version"), "3");
    EXPECT_EQ(QueryOn(store, "SELECT count(*) FROM run_briefs"),
              QueryOn(store, "SELECT count(*) FROM runs"));
  }
}

// Briefs changed in the store: each falls back to its run's document, the outputs stay as they
// were, and the brief made anew serves the next reopen.
TEST_F(StoreBriefsTest, ADamagedBriefNeverGivesAnotherFigure) {
  struct Case {
    const char* what;
    const char* sql;
  };
  const Case cases[] = {
      {"bytes zeroed", "UPDATE run_briefs SET brief = zeroblob(length(brief))"},
      {"noise", "UPDATE run_briefs SET brief = randomblob(length(brief))"},
      {"cut short", "UPDATE run_briefs SET brief = substr(brief, 1, length(brief) - 5)"},
      {"text instead of bytes", "UPDATE run_briefs SET brief = 'brief'"},
      {"another run's, with its check",
       "UPDATE run_briefs SET (brief, brief_sha256, results_text) = (SELECT o.brief, "
       "o.brief_sha256, o.results_text FROM run_briefs AS o WHERE o.digest <> run_briefs.digest "
       "ORDER BY o.digest LIMIT 1)"},
      {"check changed", "UPDATE run_briefs SET brief_sha256 = lower(hex(randomblob(32)))"},
      {"text copy changed",
       "UPDATE run_briefs SET results_text = randomblob(length(results_text)) WHERE "
       "results_text IS NOT NULL"},
      {"text copy of another format", "UPDATE run_briefs SET results_format = ',.'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string store = CopyOfStore("damaged");
    ExecuteOn(store, c.sql);
    const Written reopened = Run(store, {"--summary"});
    EXPECT_FALSE(reopened.computed);
    EXPECT_EQ(reopened, first_);
    const Written diagnosed = Run(store, {"--diagnosis", "--summary"});
    ExecuteOn(store, "UPDATE runs SET state_json = x'00'");
    const Written from_briefs = Run(store, {"--summary"});
    EXPECT_FALSE(from_briefs.computed);
    EXPECT_EQ(from_briefs, first_);
    EXPECT_EQ(Run(store, {"--diagnosis", "--summary"}), diagnosed);
  }
}

}  // namespace
}  // namespace cz::testing

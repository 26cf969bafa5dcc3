// The command line over an archive: the trend chart, the results store and the spreadsheet
// summary, through the built tool.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/paths.h"
#include "support/probe_files.h"
#include "support/tool_runner.h"

namespace cz::testing {
namespace {

// The bundled samples (a clean run, a flat zone, a doubtful point, impossible probe data and
// two more clean runs) with a missing file and a bad number: five runs complete.
class ArchiveCommandLineTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch_ = new ScratchFolder();
    files_ = {SamplePath("2023-11-05.pzd"),
              SamplePath("2023-11-19.pzd"),
              SamplePath("2023-12-03.pzd"),
              SamplePath("2023-12-04.pzd"),
              SamplePath("2024-01-10.pzd"),
              SamplePath("2024-02-14.pzd"),
              *scratch_ / "missing.pzd",
              WriteEditedSample(*scratch_, "bad-number.pzd", {{181, "1100,5 blast temperature"}})};
    // The one run that computes: the later ones take their runs from the store.
    first_ = new ToolRun(Run({"--quiet", "--store", Path("results.sqlite"), "--summary",
                              Path("computed.csv"), "--trend", Path("trend.svg")}));
  }
  static void TearDownTestSuite() {
    delete first_;
    delete scratch_;
  }

  static std::string Path(const std::string& name) { return *scratch_ / name; }

  static ToolRun Run(const std::vector<std::string>& options) {
    std::vector<std::string> arguments = options;
    arguments.insert(arguments.end(), files_.begin(), files_.end());
    return RunTool(arguments, *scratch_);
  }

  static ScratchFolder* scratch_;
  static std::vector<std::string> files_;
  static ToolRun* first_;
};

ScratchFolder* ArchiveCommandLineTest::scratch_ = nullptr;
std::vector<std::string> ArchiveCommandLineTest::files_;
ToolRun* ArchiveCommandLineTest::first_ = nullptr;

// The dots of one series in the chart's SVG: the circles of the group filled with its colour.
int CirclesFilledWith(const std::string& svg, const std::string& colour) {
  const std::string group = "<g fill=\"" + colour + "\"";
  int circles = 0;
  for (std::size_t at = svg.find(group); at != std::string::npos; at = svg.find(group, at + 1)) {
    const std::size_t end = std::min(svg.find("<g ", at + 1), svg.find("</g>", at));
    const std::string text = svg.substr(at, end == std::string::npos ? end : end - at);
    for (std::size_t dot = text.find("<circle"); dot != std::string::npos;
         dot = text.find("<circle", dot + 1)) {
      ++circles;
    }
  }
  return circles;
}

TEST_F(ArchiveCommandLineTest, TrendHasOnePointPerCompletedFileForTheZoneTop) {
  ASSERT_EQ(first_->exit_code, 2) << first_->err;  // the missing file and the bad number
  const std::string svg = ReadWholeFile(Path("trend.svg"));
  ASSERT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("Depth below the throat top (m)"), std::string::npos);
  EXPECT_EQ(CirclesFilledWith(svg, "#d62728"), 5);  // zone top
  // The flat zone has no coke-window point: four of five.
  EXPECT_EQ(CirclesFilledWith(svg, "#9467bd"), 4);
}

TEST_F(ArchiveCommandLineTest, StoredRunsGiveTheSameSummaryWithoutComputing) {
  const ToolRun again =
      Run({"--quiet", "--store", Path("results.sqlite"), "--summary", Path("stored.csv")});
  EXPECT_EQ(again.exit_code, first_->exit_code);
  EXPECT_EQ(again.err, first_->err);
  EXPECT_EQ(ReadWholeFile(Path("stored.csv")), ReadWholeFile(Path("computed.csv")));
  // The flat zone's window count is an empty cell.
  const std::vector<std::string> rows = Lines(ReadWholeFile(Path("stored.csv")));
  ASSERT_EQ(rows.size(), 9u);
  const std::string figures = rows[2].substr(rows[2].rfind('"') + 2);  // after the message
  const std::vector<std::string> fields = [&] {
    std::vector<std::string> split;
    for (std::size_t start = 0;;) {
      const std::size_t comma = figures.find(',', start);
      split.push_back(figures.substr(start, comma - start));
      if (comma == std::string::npos) return split;
      start = comma + 1;
    }
  }();
  ASSERT_EQ(fields.size(), 21u) << rows[2];
  EXPECT_EQ(fields[3], "") << rows[2];
  // The stored run's diagnosis, read from its document: the flat zone and its verdict.
  EXPECT_EQ(fields[9], "flat") << rows[2];
  EXPECT_EQ(fields[11], "1") << rows[2];
  EXPECT_FALSE(fields[0].empty()) << rows[2];
}

TEST_F(ArchiveCommandLineTest, ExcelDialectRoundTripsThroughPythonsCsvModule) {
  const ToolRun excel = Run({"--quiet", "--store", Path("results.sqlite"), "--summary",
                             Path("excel.csv"), "--summary-dialect", "excel", "--locale", "pl_PL"});
  EXPECT_EQ(excel.exit_code, 2) << excel.err;
  const std::string bytes = ReadWholeFile(Path("excel.csv"));
  ASSERT_EQ(bytes.rfind("\xEF\xBB\xBF"
                        "file;data_date;",
                        0),
            0u);
  // Python reads the table as a spreadsheet would and checks it against the plain one.
  const std::string script = Path("check.py");
  WriteWholeFile(script, R"(import csv, math, sys
excel = list(csv.reader(open(sys.argv[1], newline="", encoding="utf-8-sig"), delimiter=";"))
plain = list(csv.reader(open(sys.argv[2], newline="", encoding="utf-8")))
raw = open(sys.argv[1], "rb").read()
assert raw.count(b"\r\n") == len(excel) and raw.count(b"\n") == len(excel), "CR LF line ends"
assert len(excel) == len(plain) == 9 and excel[0] == plain[0], excel[0]
for e, p in zip(excel[1:], plain[1:]):
    assert e[:4] == p[:4], (e, p)
    assert e[7] == p[7], (e[7], p[7])  # window count, empty for a flat zone
    for column, decimals in ((4, 2), (5, 2), (6, 2), (8, 2), (9, 2), (10, 2), (11, 0), (12, 0)):
        if p[column] == "":
            assert e[column] == "", (column, e)
            continue
        assert "." not in e[column] and (decimals == 0 or "," in e[column]), e[column]
        value = float(e[column].replace(",", "."))
        assert abs(value - float(p[column])) <= 0.5 * 10 ** -decimals + 1e-9, (column, e, p)
print("ok", len(excel) - 1)
)");
  const std::string command =
      "python3 '" + script + "' '" + Path("excel.csv") + "' '" + Path("computed.csv") + "' 2>&1";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  EXPECT_EQ(::pclose(pipe), 0) << output;
  EXPECT_EQ(output, "ok 8\n");
}

TEST(StoreCommandLineTest, ACorruptStoreIsReportedAndTheBatchGoesOnWithoutIt) {
  ScratchFolder scratch;
  const std::string store = scratch / "results.sqlite";
  const std::string garbage(3000, 'g');
  WriteWholeFile(store, garbage);
  const std::string bad =
      WriteEditedSample(scratch, "bad-number.pzd", {{181, "1100,5 blast temperature"}});
  const ToolRun run =
      RunTool({"--quiet", "--store", store, "--summary", scratch / "s.csv", bad}, scratch);
  EXPECT_EQ(run.exit_code, 2);  // the file's own failure
  EXPECT_NE(run.err.find("cohesive-zone-batch: results store " + store +
                         ": is damaged or is not a database"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find(bad + ": Invalid numeric input"), std::string::npos) << run.err;
  EXPECT_EQ(Lines(ReadWholeFile(scratch / "s.csv")).size(), 2u);
  EXPECT_EQ(ReadWholeFile(store), garbage);
}

TEST(StoreCommandLineTest, EveryOutputPathIsCheckedBeforeTheFirstFileRuns) {
  ScratchFolder scratch;
  const std::string file = SamplePath("2023-11-05.pzd");
  const std::string nowhere = scratch / "no-such-folder";
  std::filesystem::create_directory(scratch / "folder.svg");
  struct Case {
    std::vector<std::string> options;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"--trend", nowhere + "/t.svg"}, "(--trend): cannot write: the folder"},
      {{"--store", nowhere + "/s.sqlite"}, "(--store): cannot write: the folder"},
      {{"--summary", nowhere + "/s.csv"}, "(--summary): cannot write: the folder"},
      {{"--trend", scratch / "folder.svg"}, "(--trend) is a folder"},
      {{"--store", file}, "(--store) is the input file"},
      {{"--trend", scratch / "t.txt"}, "--trend expects a path ending in .svg, .pdf or .png"},
      {{"--summary-dialect", "excel"}, "--summary-dialect needs --summary PATH"},
      {{"--summary", scratch / "s.csv", "--summary-dialect", "lotus"},
       "--summary-dialect expects 'plain' or 'excel'"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = c.options;
    arguments.push_back(file);
    const ToolRun run = RunTool(arguments, scratch);
    EXPECT_EQ(run.exit_code, 2) << c.options[0];
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.options[0] << ": " << run.err;
    EXPECT_EQ(run.out, "") << c.options[0];  // nothing ran
  }
}

}  // namespace
}  // namespace cz::testing

// Output paths that are the tool's own standard output, through the built tool: "-", the
// names of the stream (/dev/stdout) and a link to it in the working folder. The bytes come out
// on standard output; no file takes the place of the stream or of the link.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "store/results_store.h"
#include "support/paths.h"
#include "support/tool_runner.h"

namespace cz::testing {
namespace {

namespace fs = std::filesystem;

TEST(OutputPathsTest, StandardOutputUnderAnyOfItsNamesGetsTheOutput) {
  ScratchFolder scratch;
  const std::string sample = SamplePath("2023-11-05.pzd");
  fs::create_directory(scratch / "work");
  fs::create_symlink("/proc/self/fd/1", scratch / "work/stdout");
  const ToolRun summary_to_file =
      RunTool({"--quiet", "--summary", scratch / "summary.csv", sample}, scratch);
  ASSERT_EQ(summary_to_file.exit_code, 0) << summary_to_file.err;
  const std::string summary = ReadWholeFile(scratch / "summary.csv");
  const ToolRun json_to_file =
      RunTool({"--quiet", "--json", scratch / "state.json", sample}, scratch);
  ASSERT_EQ(json_to_file.exit_code, 0) << json_to_file.err;
  const std::string json = ReadWholeFile(scratch / "state.json");
  const ToolRun picture_to_file = RunTool({"--picture", scratch / "p.png", sample}, scratch);
  ASSERT_EQ(picture_to_file.exit_code, 0) << picture_to_file.err;
  const std::string png = ReadWholeFile(scratch / "p.png");
  ASSERT_EQ(png.rfind("\x89PNG", 0), 0u);

  struct Case {
    std::vector<std::string> options;
    const std::string& expected;
  };
  const std::vector<Case> cases = {
      {{"--quiet", "--summary", "./stdout"}, summary},
      {{"--quiet", "--summary", "/dev/stdout"}, summary},
      {{"--summary", "-"}, summary},
      {{"--quiet", "--json", "./stdout"}, json},
      {{"--picture", "-"}, png},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = c.options;
    arguments.push_back(sample);
    const ToolRun run = RunTool(arguments, scratch, scratch / "work");
    EXPECT_EQ(run.exit_code, 0) << c.options[1] << " " << c.options.back() << ": " << run.err;
    EXPECT_EQ(run.out, c.expected) << c.options[1] << " " << c.options.back();
    EXPECT_TRUE(fs::is_symlink(scratch / "work/stdout"));
    EXPECT_EQ(fs::read_symlink(scratch / "work/stdout"), "/proc/self/fd/1");
  }
}

TEST(OutputPathsTest, OnlyOneOutputCanBeStandardOutput) {
  ScratchFolder scratch;
  const ToolRun run =
      RunTool({"--summary", "-", "--picture", "-", SamplePath("2023-11-05.pzd")}, scratch);
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_NE(run.err.find("only one of --json, --summary and --picture can write to standard "
                         "output"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(run.out, "");
}

// File names in another encoding than UTF-8 (Latin-1 here) keep their bytes: each file's
// outputs are its own, and the store keeps both runs.
TEST(OutputPathsTest, NamesThatAreNoUtf8KeepTheirBytes) {
  ScratchFolder scratch;
  const std::string first = scratch / "latin1-\xf3.pzd";
  const std::string second = scratch / "latin1-\xf4.pzd";
  fs::copy_file(SamplePath("2023-11-05.pzd"), first);
  fs::copy_file(SamplePath("2024-01-10.pzd"), second);
  const ToolRun run = RunTool(
      {"--out-dir", scratch / "out", "--store", scratch / "s.sqlite", first, second}, scratch);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(scratch / "out")) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"latin1-\xf3.json", "latin1-\xf3.txt",
                                             "latin1-\xf4.json", "latin1-\xf4.txt"}));
  EXPECT_NE(ReadWholeFile(scratch / "out/latin1-\xf3.txt"),
            ReadWholeFile(scratch / "out/latin1-\xf4.txt"));
  EXPECT_NE(ReadWholeFile(scratch / "out/latin1-\xf4.txt").find("Top situation 11.89m"),
            std::string::npos);  // 2024-01-10.pzd

  // Both runs were stored, each under its bytes; taken from the store, their summary rows
  // equal the computed ones.
  EXPECT_EQ(ResultsStore(scratch / "s.sqlite").RunCount(), 2);
  const ToolRun computed =
      RunTool({"--quiet", "--summary", scratch / "computed.csv", first, second}, scratch);
  const ToolRun stored = RunTool({"--quiet", "--store", scratch / "s.sqlite", "--summary",
                                  scratch / "stored.csv", first, second},
                                 scratch);
  EXPECT_EQ(stored.exit_code, 0) << stored.err;
  EXPECT_EQ(ReadWholeFile(scratch / "stored.csv"), ReadWholeFile(scratch / "computed.csv"));
  fs::remove(first);
  fs::remove(second);
  const ToolRun gone = RunTool(
      {"--quiet", "--store", scratch / "s.sqlite", "--summary", scratch / "gone.csv", first},
      scratch);
  EXPECT_EQ(gone.exit_code, 2);  // not there: the store is no stand-in for a missing file
}

// Every output path given in another encoding than UTF-8 is written under its own bytes.
TEST(OutputPathsTest, OutputPathsThatAreNoUtf8KeepTheirBytes) {
  struct Case {
    const char* option;
    const char* name;
  };
  for (const Case& c : {Case{"--json", "out-\xf3.json"}, Case{"--summary", "out-\xf3.csv"},
                        Case{"--picture", "out-\xf3.png"}, Case{"--trend", "out-\xf3.svg"},
                        Case{"--trend", "out-\xf3.png"}}) {
    SCOPED_TRACE(std::string(c.option) + " " + c.name);
    ScratchFolder scratch;
    fs::create_directories(scratch / "out");
    const fs::path output = scratch / "out" / c.name;
    const ToolRun run =
        RunTool({"--quiet", c.option, output, SamplePath("2023-11-05.pzd")}, scratch);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(scratch / "out")) {
      names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{c.name});
    EXPECT_TRUE(fs::exists(output) && fs::file_size(output) > 0);
  }
}

// Two inputs whose outputs would meet on one path are refused before any file runs, the
// message naming both as they were given.
TEST(OutputPathsTest, TwoInputsWritingOnePathAreRefusedNamingBoth) {
  ScratchFolder scratch;
  fs::create_directories(scratch / "a");
  fs::create_directories(scratch / "b");
  const std::string first = scratch / "a/latin1-\xf3.pzd";
  const std::string second = scratch / "b/latin1-\xf3.PZD";
  fs::copy_file(SamplePath("2023-11-05.pzd"), first);
  fs::copy_file(SamplePath("2024-01-10.pzd"), second);
  const ToolRun run = RunTool({"--out-dir", scratch / "out", first, second}, scratch);
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_NE(run.err.find(first + " and " + second + " would both write latin1-\xf3.*"),
            std::string::npos)
      << run.err;
  EXPECT_FALSE(fs::exists(scratch / "out/latin1-\xf3.txt"));
}

}  // namespace
}  // namespace cz::testing

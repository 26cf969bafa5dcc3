// Output paths that are the tool's own standard output, through the built tool: "-", the
// names of the stream (/dev/stdout) and a link to it in the working folder. The bytes come out
// on standard output; no file takes the place of the stream or of the link.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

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

}  // namespace
}  // namespace cz::testing

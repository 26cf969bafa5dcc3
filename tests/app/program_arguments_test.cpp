// The desktop program's command line: --help and -V/--version answered without a window, a
// probe data file named on the command line loaded at start-up (as the desktop entry's %f
// gives it), and an option it does not know refused.

#include "app/program_arguments.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/paths.h"
#include "support/tool_runner.h"

namespace cz::testing {
namespace {

std::string DesktopProgram() { return std::string(CZ_BINARY_DIR) + "/bin/cohesive-zone"; }

// The desktop program with `arguments`, on the offscreen platform.
ToolRun RunDesktop(const std::vector<std::string>& arguments, const ScratchFolder& scratch) {
  ToolStreams streams;
  streams.program = DesktopProgram();
  streams.environment = {{"QT_QPA_PLATFORM", "offscreen"}};
  return RunTool(arguments, scratch, {}, streams);
}

struct ArgumentsCase {
  const char* name;
  QStringList arguments;  // after the program's name
  bool accepted;
  QString file;
};

void PrintTo(const ArgumentsCase& row, std::ostream* out) { *out << row.name; }

class StartArgumentsTest : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(StartArgumentsTest, AcceptsWhatTheProgramKnows) {
  const ArgumentsCase& row = GetParam();
  const std::optional<StartArguments> start =
      ParseStartArguments(QStringList{"cohesive-zone"} + row.arguments);
  ASSERT_EQ(start.has_value(), row.accepted);
  if (start) {
    EXPECT_EQ(start->file, row.file);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StartArgumentsTest,
    ::testing::Values(
        ArgumentsCase{"Nothing", {}, true, ""},
        ArgumentsCase{"OneFile", {"/data/2023-11-05.pzd"}, true, "/data/2023-11-05.pzd"},
        ArgumentsCase{"DeveloperAid",
                      {"--load", "a.pzd", "--run", "--screenshot", "o.png", "--quit"},
                      true,
                      ""},
        ArgumentsCase{"EveryDeveloperAidOption",
                      {"--load", "a.pzd", "--run", "--screenshot", "o.png",
                       "--diagnosis-screenshot", "d.png", "--archive", "folder", "--print", "p.pdf",
                       "--report", "r.pdf", "--size", "800x600", "--quit"},
                      true,
                      ""},
        ArgumentsCase{"FileAfterTheOptionsEnd", {"--", "-odd.pzd"}, true, "-odd.pzd"},
        ArgumentsCase{"UnknownLongOption", {"--bogus"}, false, ""},
        ArgumentsCase{"UnknownShortOption", {"-x"}, false, ""},
        ArgumentsCase{"TwoFiles", {"a.pzd", "b.pzd"}, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramArgumentsTest, VersionShortAndLongWithoutAWindowSystem) {
  ScratchFolder scratch;
  for (const char* option : {"-V", "--version"}) {
    SCOPED_TRACE(option);
    ToolStreams streams;
    streams.program = DesktopProgram();
    streams.environment = {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":none"}};
    const ToolRun run = RunTool({option}, scratch, {}, streams);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, std::string("cohesive-zone ") + CZ_VERSION + "\n");
  }
}

TEST(ProgramArgumentsTest, HelpNamesTheProgramNotThePathItWasStartedBy) {
  ScratchFolder scratch;
  const ToolRun run = RunDesktop({"--help"}, scratch);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(Lines(run.out).at(0), "Usage: cohesive-zone [options] [FILE]");
  EXPECT_NE(run.out.find("-V, --version"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("--screenshot"), std::string::npos) << "the developer aid is not listed";
}

TEST(ProgramArgumentsTest, AnUnknownOptionIsAnError) {
  ScratchFolder scratch;
  const ToolRun run = RunDesktop({"--bogus", "--quit"}, scratch);
  EXPECT_EQ(run.exit_code, kUsageExitCode);
  EXPECT_NE(run.err.find("cohesive-zone: Unknown option 'bogus'."), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("--help"), std::string::npos) << run.err;
}

TEST(ProgramArgumentsTest, AFileGivenIsLoadedAtStartUp) {
  ScratchFolder scratch;
  // The sample whose probe point 1 is doubtful: its warning shows that the file was loaded
  // and then run (the developer aid's --run presses Run only after a load).
  const ToolRun run = RunDesktop({SamplePath("2023-12-03.pzd"), "--run", "--quit"}, scratch);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.err.find("Uwaga! Dane z sondy budzą wątpliwości"), std::string::npos) << run.err;

  const std::string broken = scratch / "broken.pzd";
  WriteWholeFile(broken, "1,5\n");
  const ToolRun failed = RunDesktop({broken, "--quit"}, scratch);
  EXPECT_EQ(failed.exit_code, 0) << "a file that cannot be read ends nothing";
  EXPECT_NE(failed.err.find("Cannot read file " + broken +
                            ":\nInvalid numeric input (value 1 of "
                            "302)."),
            std::string::npos)
      << failed.err;
}

}  // namespace
}  // namespace cz::testing

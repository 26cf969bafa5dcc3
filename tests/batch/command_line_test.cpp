// The command line as a user meets it: the built tool, run as a process.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/calc_state.h"
#include "data/field_schema.h"
#include "support/paths.h"
#include "support/probe_files.h"
#include "support/tool_runner.h"

namespace cz::testing {
namespace {

using Json = nlohmann::json;

std::string LowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

TEST(CommandLineTest, HelpAndVersion) {
  ScratchFolder scratch;
  const ToolRun help = RunTool({"--help"}, scratch);
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_EQ(help.out.rfind("Usage: cohesive-zone-batch [options] FILE...", 0), 0u) << help.out;
  for (const char* option : {"--check", "--json", "--picture", "--pictures", "--size", "--out-dir",
                             "--summary", "--locale", "--jobs", "--quiet", "--version"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(help.err, "");

  for (const char* option : {"--version", "-V"}) {
    SCOPED_TRACE(option);
    const ToolRun version = RunTool({option}, scratch);
    EXPECT_EQ(version.exit_code, 0);
    EXPECT_EQ(version.out, std::string("cohesive-zone-batch ") + CZ_VERSION + "\n");
  }
}

TEST(CommandLineTest, UsageErrorsExitWithTwo) {
  ScratchFolder scratch;
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--no-such-option", "a.pzd"}, {}, {"--jobs", "0", "a.pzd"}}) {
    const ToolRun run = RunTool(arguments, scratch);
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.err.rfind("cohesive-zone-batch: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("--help"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

TEST(CommandLineTest, UnreadableFilesAreNamedWithWhatIsWrong) {
  ScratchFolder scratch;
  const std::string missing = scratch / "missing.pzd";
  const std::string bad_number = WriteEditedSample(scratch, "bad.pzd", {{5, "1,5 line 5"}});
  struct Case {
    std::string file;
    std::string message;
  };
  for (const Case& c : {Case{missing, "The specified file was not found"},
                        Case{bad_number, "Invalid numeric input (value 5 of 302)"},
                        Case{scratch.path().string(), "Is a folder, not a probe data file"}}) {
    const ToolRun run = RunTool({c.file}, scratch);
    EXPECT_EQ(run.exit_code, 2) << c.file;
    EXPECT_EQ(run.err, c.file + ": " + c.message + "\n");
    EXPECT_EQ(run.out, "");
  }
}

TEST(CommandLineTest, CheckReadsTheFileAndStops) {
  ScratchFolder scratch;
  const ToolRun run = RunTool({"--check", SamplePath("2023-11-05.pzd")}, scratch);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
}

// The in-burden reference 2024-03-04.pzd without its date line: the run (and the check) takes
// the 301 values and a date of 0, and says so as its one warning; the date stays empty in the
// JSON and the summary.
TEST(CommandLineTest, AFileCutShortBeforeItsDateIsAWarningOfTheRunAndOfTheCheck) {
  ScratchFolder scratch;
  const std::string sample = ReadWholeFile(SamplePath("2024-03-04.pzd"));
  std::size_t end = 0;
  for (int line = 1; line <= 301; ++line) end = sample.find('\n', end) + 1;
  const std::string file = scratch / "cut.pzd";
  WriteWholeFile(file, sample.substr(0, end));
  const std::string warning =
      file +
      ": Uwaga!: Plik kończy się po 301 z 302 wartości; brakujące wartości i data "
      "przyjęto jako 0.\n";
  const std::string json = scratch / "cut.json";
  const std::string summary = scratch / "summary.csv";
  for (const bool check : {false, true}) {
    SCOPED_TRACE(check ? "check" : "run");
    std::vector<std::string> arguments = {"--json", json, "--summary", summary, file};
    if (check) arguments.insert(arguments.begin(), "--check");
    const ToolRun run = RunTool(arguments, scratch);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.err, warning);
    const Json document = Json::parse(ReadWholeFile(json));
    EXPECT_TRUE(document["data_date_iso"].is_null()) << document["data_date_iso"];
    EXPECT_EQ(document["warnings"].size(), 1u);
    EXPECT_EQ(document["exit_code"], 0);
    EXPECT_EQ(document["state"]["data_date"], 0.0);
    const std::vector<std::string> rows = Lines(ReadWholeFile(summary));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].rfind(file + ",,warning,Plik kończy się po 301 z 302", 0), 0u) << rows[1];
  }
}

// The literal searches are chosen by the option or by the environment, and give the results
// text of the fast ones; CZ_SEARCH_STATS shows which searches ran.
TEST(CommandLineTest, LiteralSearchesByOptionOrEnvironment) {
  ScratchFolder scratch;
  const std::string sample = SamplePath("2023-11-05.pzd");
  ::setenv("CZ_SEARCH_STATS", "1", 1);
  const ToolRun fast = RunTool({sample}, scratch);
  const ToolRun by_option = RunTool({"--literal-searches", sample}, scratch);
  ::setenv("CZ_LITERAL_SEARCHES", "1", 1);
  const ToolRun by_environment = RunTool({sample}, scratch);
  ::unsetenv("CZ_LITERAL_SEARCHES");
  ::unsetenv("CZ_SEARCH_STATS");
  EXPECT_EQ(fast.exit_code, 0);
  EXPECT_NE(fast.err.find("searches: upper 16, K2 8;"), std::string::npos) << fast.err;
  for (const ToolRun* literal : {&by_option, &by_environment}) {
    EXPECT_EQ(literal->exit_code, 0);
    EXPECT_EQ(literal->out, fast.out);
    EXPECT_NE(literal->err.find("searches: upper 0, K2 0;"), std::string::npos) << literal->err;
  }
}

TEST(CommandLineTest, CheckWithJsonGivesTheStateRightAfterTheRead) {
  ScratchFolder scratch;
  const std::string file = WriteEditedSample(scratch, "2020-12-02.pzd", {{213, "31.5 CO 1"}});
  const ToolRun run = RunTool({"--check", "--json", "-", file}, scratch);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const Json document = Json::parse(run.out);
  EXPECT_EQ(document.size(), 9u);
  EXPECT_TRUE(document["diagnosis"].is_null());  // nothing ran, so nothing is diagnosed
  EXPECT_EQ(document["format_version"], kStateFormatVersion);
  EXPECT_EQ(document["program_version"], CZ_VERSION);
  EXPECT_EQ(document["data_date_iso"], "2023-11-05T08:15");
  EXPECT_EQ(document["exit_code"], 0);
  EXPECT_TRUE(document["error"].is_null());
  EXPECT_EQ(document["warnings"], Json::array());
  EXPECT_EQ(document["warning_details"], Json::array());

  const Json& state = document["state"];
  std::vector<std::string> names;
  VisitFields(CalcState{}, [&names](const char* name, const auto&) { names.push_back(name); });
  EXPECT_EQ(state.size(), names.size());
  for (const std::string& name : names) EXPECT_TRUE(state.contains(name)) << name;

  // Line k of the file is element k, the first of the JSON array.
  ASSERT_EQ(state["data_lines"].size(), 301u);
  EXPECT_EQ(state["data_lines"][0], 31000.0);  // line 1 of the sample, sinter 1 kg/charge
  EXPECT_EQ(state["data_lines"][212], 31.5);
  EXPECT_EQ(state["data_date"], 45235.34375);
  EXPECT_EQ(state["ring_area"][8], 51.503);  // the throat, after the built-in constants
  EXPECT_EQ(state["data_file_name"], LowerCase(file));
  EXPECT_EQ(state["point_carbon"], Json(std::vector<double>(8, 0.0)));  // nothing ran
}

TEST(CommandLineTest, JsonOfAFailedReadHasTheError) {
  ScratchFolder scratch;
  const std::string file = scratch / "Missing.PZD";
  const std::string json = scratch / "out.json";
  const ToolRun run = RunTool({"--json", json, file}, scratch);
  EXPECT_EQ(run.exit_code, 2);
  const Json document = Json::parse(ReadWholeFile(json));
  EXPECT_EQ(document["error"], "The specified file was not found");
  EXPECT_EQ(document["exit_code"], 2);
  EXPECT_EQ(document["state"]["data_file_name"], LowerCase(file));
  EXPECT_NE(LowerCase(file), file);
}

TEST(CommandLineTest, AnOutputThatIsAnInputIsRefused) {
  ScratchFolder scratch;
  const std::string input = WriteEditedSample(scratch, "a.pzd", {});
  const std::string original = ReadWholeFile(input);
  std::filesystem::create_hard_link(input, scratch / "hard-link.csv");
  std::filesystem::create_symlink(input, scratch / "soft-link.json");
  const std::string text_input = WriteEditedSample(scratch, "b.txt", {});

  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"--check", "--json", input, input},
                                             {"--summary", scratch / "hard-link.csv", input},
                                             {"--json", scratch / "soft-link.json", input},
                                             {"--json", scratch / "sub/../a.pzd", input},
                                             {"--out-dir", scratch.path().string(), text_input}}) {
    const ToolRun run = RunTool(arguments, scratch);
    EXPECT_EQ(run.exit_code, 2) << arguments[1];
    EXPECT_NE(run.err.find("is the input file"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
  EXPECT_EQ(ReadWholeFile(input), original);
  EXPECT_EQ(ReadWholeFile(text_input), original);
}

TEST(CommandLineTest, TwoInputsWithOneNameInTheOutputFolderAreRefused) {
  ScratchFolder scratch;
  std::filesystem::create_directories(scratch / "x");
  std::filesystem::create_directories(scratch / "y");
  const std::string first = WriteEditedSample(scratch, "x/2023-11-05.pzd", {});
  const std::string second = WriteEditedSample(scratch, "y/2023-11-05.PZD", {});
  const std::string out = scratch / "out";
  const ToolRun run = RunTool({"--check", "--out-dir", out, first, second}, scratch);
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_NE(run.err.find(first + " and " + second + " would both write"), std::string::npos)
      << run.err;
  EXPECT_FALSE(std::filesystem::exists(out));  // refused before anything was written
}

TEST(CommandLineTest, OneOutputPathForTwoOptionsIsRefused) {
  ScratchFolder scratch;
  const std::string out = scratch / "out";
  const ToolRun run = RunTool({"--check", "--out-dir", out, "--summary", out + "/a.json",
                               SamplePath("2023-11-05.pzd"), scratch / "a.pzd"},
                              scratch);
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_NE(run.err.find("would be written twice"), std::string::npos) << run.err;
}

TEST(CommandLineTest, CheckedFilesInTheOutputFolder) {
  ScratchFolder scratch;
  const std::string out = scratch / "new/out";
  const std::string good = WriteEditedSample(scratch, "good.pzd", {});
  const std::string bad = WriteEditedSample(scratch, "bad.pzd", {{300, "x"}});
  const ToolRun run = RunTool({"--check", "--out-dir", out, good, bad}, scratch);
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_EQ(run.err, bad + ": Invalid numeric input (value 300 of 302)\n");
  EXPECT_EQ(Json::parse(ReadWholeFile(out + "/good.json"))["exit_code"], 0);
  EXPECT_EQ(Json::parse(ReadWholeFile(out + "/bad.json"))["error"],
            "Invalid numeric input (value 300 of 302)");
  // A check writes no results text; no temporary file is left behind.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(out)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"bad.json", "good.json"}));
}

}  // namespace
}  // namespace cz::testing

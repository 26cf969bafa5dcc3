// The bundled samples through the built tool: the results text of every sample that completes
// equals its expected file byte for byte, with the warnings that its furnace state gives; the
// sample with impossible probe data ends the program with exit code 1; derive.sh makes the
// derived samples and input.dat again.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "balance/balance_stage.h"
#include "run/run_sequence.h"
#include "support/paths.h"
#include "support/tool_runner.h"
#include "zone/coke_windows.h"

namespace cz::testing {
namespace {

namespace fs = std::filesystem;

struct SampleCase {
  std::string name;                   // the file is name + ".pzd", its expected text name + ".txt"
  std::vector<std::string> warnings;  // "Uwaga!" texts of the run, in order
};

void PrintTo(const SampleCase& sample, std::ostream* out) { *out << sample.name << ".pzd"; }

// The samples whose whole calculation completes, with the warnings of their furnace states.
const std::vector<SampleCase> kCompletingSamples = {
    {"2023-11-05", {}},                         // reference state, several coke windows
    {"2023-11-19", {kFlatZoneText}},            // zone too flat for coke windows
    {"2023-12-03", {kDoubtfulProbePointText}},  // doubtful probe point 1
    {"2024-01-10", {}},                         // heavy supplement charge
    {"2024-02-14", {}},                         // coal and gas injection
    // In-burden probe profiles (a probe 4.91 m below the stock line):
    {"2024-03-04", {}},                         // centre-working reference, as input.dat
    {"2024-03-11", {}},                         // W-shaped zone
    {"2024-03-18", {kFlatZoneText}},            // wall-working: zone too flat
    {"2024-03-25", {}},                         // coal and gas injection with oxygen
    {"2024-04-02", {kDoubtfulProbePointText}},  // diluted gas sample at the axis
};
const std::string kInputDatState = "2024-03-04";     // the window opens on it
const std::string kImpossibleSample = "2023-12-04";  // negative hot metal at probe point 4

const std::vector<std::string> kComponentWeighedTexts = {
    "Sinter 1 weighted ",     "Sinter 2 weighted ",     "Supplement 1 weighted ",
    "Supplement 2 weighted ", "Supplement 3 weighted ", "Supplement 4 weighted ",
    "Coke nut 1 weighted ",   "Coke nut 2 weighted ",   "Flux 1 weighted ",
    "Flux 2 weighted "};

std::string SamplesFolder() { return std::string(CZ_SOURCE_DIR) + "/samples"; }

std::string ExpectedPath(const std::string& name) {
  return TestDataPath("batch/expected/" + name + ".txt");
}

// The tool run in the samples folder on the file name alone, so that the title (taken from the
// name as given) does not depend on where the sources are.
ToolRun RunSample(const std::string& name, const ScratchFolder& scratch) {
  return RunTool({name + ".pzd"}, scratch, SamplesFolder());
}

bool StartsWith(const std::string& text, const std::string& start) {
  return text.rfind(start, 0) == 0;
}

class SampleReportTest : public ::testing::TestWithParam<SampleCase> {};

TEST_P(SampleReportTest, ResultsTextEqualsTheExpectedFile) {
  const SampleCase& sample = GetParam();
  ASSERT_TRUE(fs::is_regular_file(ExpectedPath(sample.name))) << ExpectedPath(sample.name);
  const std::string expected = ReadWholeFile(ExpectedPath(sample.name));
  ScratchFolder scratch;
  const ToolRun run = RunSample(sample.name, scratch);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, expected);
}

TEST_P(SampleReportTest, GivesTheWarningsOfItsFurnaceState) {
  const SampleCase& sample = GetParam();
  std::string expected_err;
  for (const std::string& warning : sample.warnings) {
    expected_err += sample.name + ".pzd: Uwaga!: " + warning + "\n";
  }
  ScratchFolder scratch;
  const ToolRun run = RunSample(sample.name, scratch);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.err, expected_err);
}

// 252 lines with all ten further components and n coke layers, plus n; 12 fewer for each
// component that is not charged.
TEST_P(SampleReportTest, ExpectedFileHasTheLinesOfItsComponentsAndLayers) {
  const SampleCase& sample = GetParam();
  const std::vector<std::string> lines = Lines(ReadWholeFile(ExpectedPath(sample.name)));
  ASSERT_FALSE(lines.empty());
  const auto components = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
    return std::any_of(kComponentWeighedTexts.begin(), kComponentWeighedTexts.end(),
                       [&line](const std::string& text) { return StartsWith(line, text); });
  });
  const auto count_line = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return StartsWith(line, "Coke layers number: ");
  });
  ASSERT_NE(count_line, lines.end());
  const int layers = std::stoi(count_line->substr(std::string("Coke layers number: ").size()));
  const long expected_lines = 252 - 12 * (10 - static_cast<long>(components)) + std::max(layers, 0);
  EXPECT_EQ(static_cast<long>(lines.size()), expected_lines);
  EXPECT_EQ(lines[1], "Cohesive zone and coke layers situation - " + sample.name);
  EXPECT_EQ(lines.back(), " ");
}

INSTANTIATE_TEST_SUITE_P(BundledSamples, SampleReportTest, ::testing::ValuesIn(kCompletingSamples),
                         [](const ::testing::TestParamInfo<SampleCase>& info) {
                           std::string name = "Sample_" + info.param.name;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

TEST(SampleReportsTest, ImpossibleProbeDataEndTheProgramWithExitCodeOne) {
  ScratchFolder scratch;
  const ToolRun run = RunSample(kImpossibleSample, scratch);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            kImpossibleSample + ".pzd: Uwaga!: " + std::string(kImpossibleProbeDataText) + "\n");
  EXPECT_FALSE(fs::exists(ExpectedPath(kImpossibleSample)));
}

TEST(SampleReportsTest, EverySampleAndEveryExpectedFileIsCovered) {
  std::set<std::string> known = {kImpossibleSample};
  for (const SampleCase& sample : kCompletingSamples) known.insert(sample.name);
  std::set<std::string> samples;
  for (const auto& entry : fs::directory_iterator(SamplesFolder())) {
    if (entry.path().extension() == ".pzd") samples.insert(entry.path().stem().string());
  }
  EXPECT_EQ(samples, known);
  std::set<std::string> expected_files;
  for (const auto& entry : fs::directory_iterator(TestDataPath("batch/expected"))) {
    expected_files.insert(entry.path().stem().string());
  }
  known.erase(kImpossibleSample);
  EXPECT_EQ(expected_files, known);
}

TEST(SampleReportsTest, InputDatHoldsTheCentreWorkingReferenceState) {
  EXPECT_EQ(ReadWholeFile(SamplesFolder() + "/input.dat"),
            ReadWholeFile(SamplesFolder() + "/" + kInputDatState + ".pzd"));
}

// derive.sh, run on a copy of the reference state with a copy of derive-sample, makes every
// derived sample and input.dat byte for byte.
TEST(SampleReportsTest, DeriveScriptMakesTheDerivedSamplesAgain) {
  if (std::system("command -v python3 >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "derive-sample needs python3";
  }
  ScratchFolder scratch;
  fs::create_directories(scratch.path() / "samples");
  fs::create_directories(scratch.path() / "scripts");
  fs::copy_file(SamplesFolder() + "/derive.sh", scratch / "samples/derive.sh");
  fs::copy_file(SamplesFolder() + "/2023-11-05.pzd", scratch / "samples/2023-11-05.pzd");
  fs::copy_file(std::string(CZ_SOURCE_DIR) + "/scripts/derive-sample",
                scratch / "scripts/derive-sample");
  fs::permissions(scratch / "scripts/derive-sample", fs::perms::owner_exec, fs::perm_options::add);
  const std::string command =
      "sh '" + (scratch / "samples/derive.sh").string() + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);

  std::vector<std::string> derived = {kImpossibleSample + ".pzd", "input.dat"};
  for (const SampleCase& sample : kCompletingSamples) {
    if (sample.name != "2023-11-05") derived.push_back(sample.name + ".pzd");
  }
  for (const std::string& name : derived) {
    const std::string made = scratch / ("samples/" + name);
    ASSERT_TRUE(fs::is_regular_file(made)) << name;
    EXPECT_EQ(ReadWholeFile(made), ReadWholeFile(SamplesFolder() + "/" + name)) << name;
  }
}

}  // namespace
}  // namespace cz::testing

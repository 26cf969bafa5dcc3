// scripts/generate-archive: the furnace year is the same for the same seed, lists its events in
// manifest.csv as they are in the files, and its point gas agrees with the top gas as the run
// weights it; the independent recipe is the probe archive of the search comparison, dated.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/blast_weighted_gas.h"
#include "support/paths.h"
#include "support/tool_runner.h"

namespace cz::testing {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr int kFiles = 300;  // enough for one event of each kind and the gap

bool HavePython() { return std::system("command -v python3 >/dev/null 2>&1") == 0; }

void Generate(const fs::path& folder, const std::string& options) {
  const std::string command = std::string(CZ_SOURCE_DIR) + "/scripts/generate-archive '" +
                              folder.string() + "' " + options + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

std::string FileName(int number) {
  std::string digits = std::to_string(number);
  return "archive-" + std::string(5 - digits.size(), '0') + digits + ".pzd";
}

// The number on line `line` (from 1) of a data file's text.
double LineValue(const std::string& text, std::size_t line) {
  return std::stod(Lines(text).at(line - 1));
}

// manifest.csv as file -> event, the header checked.
std::map<std::string, std::string> Manifest(const fs::path& folder) {
  const std::vector<std::string> rows = Lines(ReadWholeFile(folder / "manifest.csv"));
  EXPECT_FALSE(rows.empty());
  EXPECT_EQ(rows.at(0), "file,event");
  std::map<std::string, std::string> events;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const std::size_t comma = rows[i].find(',');
    events[rows[i].substr(0, comma)] = rows[i].substr(comma + 1);
  }
  return events;
}

class FurnaceYearTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HavePython()) GTEST_SKIP() << "generate-archive needs python3";
    Generate(scratch_ / "year", "--files " + std::to_string(kFiles));
  }
  ScratchFolder scratch_;
};

TEST_F(FurnaceYearTest, TheSameSeedWritesTheSameFilesAndAnotherSeedOthers) {
  Generate(scratch_ / "again", "--recipe furnace-year --files " + std::to_string(kFiles));
  Generate(scratch_ / "other", "--files " + std::to_string(kFiles) + " --seed 7");
  EXPECT_EQ(FolderNames(scratch_ / "year").size(), static_cast<std::size_t>(kFiles) + 1);
  EXPECT_EQ(FolderNames(scratch_ / "again"), FolderNames(scratch_ / "year"));
  int differing = 0;
  for (const std::string& name : FolderNames(scratch_ / "year")) {
    const std::string year = ReadWholeFile(scratch_ / "year" / name);
    EXPECT_EQ(ReadWholeFile(scratch_ / "again" / name), year) << name;
    if (ReadWholeFile(scratch_ / "other" / name) != year) ++differing;
  }
  EXPECT_EQ(differing, kFiles + 1);
}

// Each kind of event is listed, and each listed event is in its file: the diluted point and the
// mistyped line, the file cut short, and a 49-hour step in the dates after the gap (1 h elsewhere).
TEST_F(FurnaceYearTest, ManifestListsTheEventsThatTheFilesHold) {
  const std::map<std::string, std::string> events = Manifest(scratch_ / "year");
  std::multiset<std::string> kinds;
  for (const auto& [file, event] : events) {
    const std::string text = ReadWholeFile(scratch_ / "year" / file);
    if (event.rfind("diluted gas sample at point ", 0) == 0) {
      kinds.insert("diluted");
      const std::size_t point = std::stoul(event.substr(28));
      ASSERT_TRUE(point >= 1 && point <= 8) << event;
      const double co = LineValue(text, 212 + point), co2 = LineValue(text, 221 + point);
      EXPECT_LT(co + co2, 0.8 * (LineValue(text, 221) + LineValue(text, 230))) << file;
    } else if (event.rfind("mistyped probe value: line ", 0) == 0) {
      kinds.insert("mistyped");
      const std::size_t line = std::stoul(event.substr(27));
      const std::string typed =
          event.substr(event.find(' ', 27) + 1, event.find(" for ") - event.find(' ', 27) - 1);
      EXPECT_EQ(LineValue(text, line), std::stod(typed)) << event;
    } else if (event.rfind("file cut short after ", 0) == 0) {
      kinds.insert("cut");
      EXPECT_EQ(Lines(text).size(), std::stoul(event.substr(21))) << event;
    } else if (event == "first file after a 48-hour gap without files") {
      kinds.insert("gap");
    } else {
      ADD_FAILURE() << "unknown event " << file << "," << event;
    }
  }
  EXPECT_EQ(kinds, (std::multiset<std::string>{"cut", "diluted", "diluted", "diluted", "gap",
                                               "mistyped", "mistyped"}));
  int gaps = 0;
  int previous_number = 0;  // the last file with a date: a file cut short has none
  double previous_date = 0.0;
  for (int number = 1; number <= kFiles; ++number) {
    const std::string text = ReadWholeFile(scratch_ / "year" / FileName(number));
    if (Lines(text).size() < 302) continue;
    const double date = LineValue(text, 302);
    if (previous_number > 0) {
      const double hours = std::round((date - previous_date) * 24.0);
      if (hours == number - previous_number + 48.0) {
        ++gaps;
        EXPECT_EQ(events.at(FileName(number)), "first file after a 48-hour gap without files");
      } else {
        EXPECT_EQ(hours, number - previous_number) << FileName(number);
      }
    }
    previous_number = number;
    previous_date = date;
  }
  EXPECT_EQ(gaps, 1);
}

// The blast-weighted mean CO and CO2 of the points, with the ring blast of each file's own run,
// within 1 % of the top gas's, on the files without an event.
TEST_F(FurnaceYearTest, PointGasAgreesWithTheTopGasAsTheRunWeightsIt) {
  const std::map<std::string, std::string> events = Manifest(scratch_ / "year");
  std::vector<std::string> arguments = {"--quiet", "--no-progress", "--out-dir",
                                        (scratch_ / "runs").string()};
  for (int number = 1; number <= kFiles; number += 15) {
    if (!events.count(FileName(number))) {
      arguments.push_back((scratch_ / "year" / FileName(number)).string());
    }
  }
  const ToolRun run = RunTool(arguments, scratch_);
  ASSERT_LE(run.exit_code, 2) << run.err;
  int checked = 0;
  for (std::size_t i = 4; i < arguments.size(); ++i) {
    const std::string name = fs::path(arguments[i]).stem().string();
    const Json state = Json::parse(ReadWholeFile(scratch_ / "runs" / (name + ".json")))["state"];
    EXPECT_NEAR(BlastWeightedMean(state, "probe_co"), TopGasCo(state), 0.01 * TopGasCo(state))
        << name;
    EXPECT_NEAR(BlastWeightedMean(state, "probe_co2"), TopGasCo2(state), 0.01 * TopGasCo2(state))
        << name;
    ++checked;
  }
  EXPECT_GE(checked, 15);
}

// The independent recipe varies the probe values as probe_archive.py's plain recipe does, value
// for value; only the dates differ (hourly from the reference's).
TEST(IndependentRecipeTest, IsTheSearchComparisonArchiveWithHourlyDates) {
  if (!HavePython()) GTEST_SKIP() << "generate-archive needs python3";
  ScratchFolder scratch;
  Generate(scratch / "dated", "--recipe independent --files 20");
  fs::create_directories(scratch / "plain");
  const std::string command = "python3 " + std::string(CZ_SOURCE_DIR) +
                              "/scripts/probe_archive.py " + SamplePath("2023-11-05.pzd") + " '" +
                              (scratch / "plain").string() + "' 20 20231105";
  ASSERT_EQ(std::system(command.c_str()), 0);
  ASSERT_EQ(FolderNames(scratch / "dated"), FolderNames(scratch / "plain"));
  const double first_date = LineValue(ReadWholeFile(SamplePath("2023-11-05.pzd")), 302);
  for (int number = 1; number <= 20; ++number) {
    std::vector<std::string> dated = Lines(ReadWholeFile(scratch / "dated" / FileName(number)));
    std::vector<std::string> plain = Lines(ReadWholeFile(scratch / "plain" / FileName(number)));
    ASSERT_EQ(dated.size(), 302u);
    EXPECT_NEAR(std::stod(dated[301]), first_date + (number - 1) / 24.0, 1e-8);
    dated.pop_back();
    plain.pop_back();
    EXPECT_EQ(dated, plain) << number;
  }
}

}  // namespace
}  // namespace cz::testing

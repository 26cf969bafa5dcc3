// Whole runs through the built tool: results, exit codes, warnings, summaries, pictures, and
// the same bytes whatever the number of workers.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <QImage>
#include <nlohmann/json.hpp>

#include "balance/balance_stage.h"
#include "platform/floating_point.h"
#include "support/paths.h"
#include "support/probe_files.h"
#include "support/tool_runner.h"
#include "support/warning_texts.h"
#include "zone/coke_windows.h"

namespace cz::testing {
namespace {

using Json = nlohmann::json;

const std::string kSeparator(44, '-');
const std::string kDoubtful = "Dane z sondy budzą wątpliwości, ale obliczenia są kontynuowane";
// The doubtful point's balance also leaves ring 1 a negative FeO mass.
const std::string kNegativeFeoRing1 =
    "Ujemna masa FeO na początku strefy dolnej (pierścienie: 1); K2 i poziomy izoterm tych "
    "pierścieni są niepewne.";
const std::string kGoesOn = "; dane z sondy budzą wątpliwości, ale obliczenia są kontynuowane.";
// Every warning of the doubtful point's run, in order: the doubtful point 3, the hot metal of
// points 1 to 3 far from the furnace's, the FeO of ring 1, rings 3 to 8 at the cap.
const std::vector<std::string> kDoubtfulPointWarnings = {
    kDoubtful,
    "Punkt sondy 1: produkcja surówki 12.66 razy średnia pieca" + kGoesOn,
    "Punkt sondy 2: produkcja surówki 2.30 razy średnia pieca" + kGoesOn,
    "Punkt sondy 3: produkcja surówki 0.33 razy średnia pieca" + kGoesOn,
    kNegativeFeoRing1,
    kCappedRings3To8};

// The lines "FILE: Uwaga!: text" of the warnings on standard error.
std::string WarningLines(const std::string& file, const std::vector<std::string>& texts) {
  std::string lines;
  for (const std::string& text : texts) lines += file + ": Uwaga!: " + text + "\n";
  return lines;
}

// The warnings as the summary's message: " | " between them, quoted.
std::string SummaryMessage(const std::vector<std::string>& texts) {
  std::string message;
  for (const std::string& text : texts) message += (message.empty() ? "" : " | ") + text;
  return "\"" + message + "\"";
}

// The fields of a summary row; a quoted field may hold commas.
std::vector<std::string> CsvFields(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else {
        quoted = !quoted;
      }
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// The probe data of the tests, each made from the sample.
const std::map<int, std::string> kDoubtfulPoint = {{215, "16 CO 3"}, {224, "16 CO2 3"}};
const std::map<int, std::string> kImpossible = {{215, "12 CO 3"}, {224, "12 CO2 3"}};
const std::map<int, std::string> kColdCentre = {
    {240, "150 degC"}, {241, "150 degC"}, {242, "150 degC"}};  // a flat zone

// The line of the results text that starts with `start`, or "".
std::string LineStartingWith(const std::string& text, const std::string& start) {
  for (const std::string& line : Lines(text)) {
    if (line.rfind(start, 0) == 0) return line;
  }
  return "";
}

TEST(EndToEndTest, TheResultsTextOfTheSample) {
  ScratchFolder scratch;
  const ToolRun run = RunTool({SamplePath("2023-11-05.pzd")}, scratch);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err, WarningLines(SamplePath("2023-11-05.pzd"), {kCappedRings3To8}));
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_GE(lines.size(), 64u);
  EXPECT_EQ(lines[0], kSeparator);
  EXPECT_EQ(lines[1], "Cohesive zone and coke layers situation - 2023-11-05");
  EXPECT_EQ(lines[3], "BBP data:");
  EXPECT_EQ(lines[6], "1   720   28.80   15.20    1.80");  // point 1 of the sample's lines
  EXPECT_EQ(lines.back(), " ");
  // One area line per coke layer, between the heading and the total.
  const std::string count_line = LineStartingWith(run.out, "Coke layers number: ");
  ASSERT_FALSE(count_line.empty());
  const int layers = std::stoi(count_line.substr(20));
  const auto heading = std::find(lines.begin(), lines.end(), "Individual coke layer area (m2): ");
  const auto total = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.rfind("Total : ", 0) == 0;
  });
  ASSERT_TRUE(heading < total);
  EXPECT_EQ(total - heading - 3, std::max(layers, 0));  // less the two separators
  EXPECT_GE(layers, 1);
}

// The results text's second line is the window's title: a file named relative to the working
// folder is titled as the window titles it, from its absolute path and, where its date part is
// too short, from its own name.
TEST(EndToEndTest, TheTitleLineIsTheWindowsTitleForARelativeName) {
  ScratchFolder scratch;
  ::cz::testing::WriteWholeFile(scratch / "BF5 probe 12.03.2024.pzd",
                                ::cz::testing::ReadWholeFile(SamplePath("2023-11-05.pzd")));
  const ToolRun run = RunTool({"BF5 probe 12.03.2024.pzd"}, scratch, scratch.path());
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[1], "Cohesive zone and coke layers situation - BF5 probe 12.03.2024");
}

TEST(EndToEndTest, ALocaleChangesTheDecimalSeparatorOnly) {
  ScratchFolder scratch;
  const ToolRun point = RunTool({SamplePath("2023-11-05.pzd")}, scratch);
  const ToolRun comma = RunTool({"--locale", "pl_PL", SamplePath("2023-11-05.pzd")}, scratch);
  ASSERT_EQ(comma.exit_code, 0) << comma.err;
  const std::string top = LineStartingWith(point.out, "Top situation ");
  std::string expected = top;
  std::replace(expected.begin(), expected.end(), '.', ',');
  EXPECT_NE(top, expected);
  EXPECT_EQ(LineStartingWith(comma.out, "Top situation "), expected);
  EXPECT_EQ(Lines(comma.out).size(), Lines(point.out).size());
}

TEST(EndToEndTest, ImpossibleProbeDataExitWithOne) {
  ScratchFolder scratch;
  const std::string file = WriteEditedSample(scratch, "impossible.pzd", kImpossible);
  const std::string json = scratch / "run.json";
  const ToolRun run = RunTool({"--json", json, file}, scratch);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err, file + ": Uwaga!: " + kImpossibleProbeDataText + "\n");
  EXPECT_EQ(run.out, "");
  const Json document = Json::parse(ReadWholeFile(json));
  EXPECT_EQ(document["exit_code"], 1);
  EXPECT_EQ(document["error"], kImpossibleProbeDataText);
  EXPECT_EQ(document["warnings"], Json({kImpossibleProbeDataText}));
  EXPECT_LT(document["state"]["point_hot_metal"][2].get<double>(), 0.0);  // at the failure
}

// A floating-point failure names where it happened in the JSON's error too, as on standard
// error: a probe temperature of -850 degC at the axis cannot be marched in ring 1.
TEST(EndToEndTest, AFloatingPointFailureNamesItsStepInTheJson) {
  ScratchFolder scratch;
  const std::string file = WriteEditedSample(scratch, "cold.pzd", {{240, "-850"}});
  const std::string json = scratch / "run.json";
  const ToolRun run = RunTool({"--json", json, file}, scratch);
  const std::string failure =
      std::string(kInvalidOperationText) + " in the K2 calibration of ring 1 (stage 3)";
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_EQ(run.err, file + ": " + failure + "\n");
  EXPECT_EQ(Json::parse(ReadWholeFile(json))["error"], failure);
}

// The samples' warnings in the JSON name the probe point their stage found them at.
TEST(EndToEndTest, WarningDetailsNameTheProbePointOfTheSamples) {
  struct Case {
    const char* sample;
    const char* code;
    int point;
  };
  for (const Case& row : {Case{"2023-12-03.pzd", "doubtful-probe-point", 1},
                          Case{"2023-12-04.pzd", "impossible-probe-data", 4}}) {
    SCOPED_TRACE(row.sample);
    ScratchFolder scratch;
    const std::string json = scratch / "run.json";
    RunTool({"--json", json, SamplePath(row.sample)}, scratch);
    const Json document = Json::parse(ReadWholeFile(json));
    ASSERT_EQ(document["warning_details"].size(), document["warnings"].size());
    ASSERT_GE(document["warning_details"].size(), 1u);
    const Json& first = document["warning_details"][0];
    EXPECT_EQ(first["code"], row.code);
    EXPECT_EQ(first["point"], row.point);
    EXPECT_EQ(first["text"], document["warnings"][0]);
    EXPECT_TRUE(first["english"].is_string());
  }
}

TEST(EndToEndTest, WarningsGoToStandardErrorAndTheJson) {
  ScratchFolder scratch;
  const std::string file = WriteEditedSample(scratch, "doubtful.pzd", kDoubtfulPoint);
  const std::string json = scratch / "run.json";
  const ToolRun run = RunTool({"--json", json, file}, scratch);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.err, WarningLines(file, kDoubtfulPointWarnings));
  EXPECT_EQ(Lines(run.out)[0], kSeparator);
  const Json document = Json::parse(ReadWholeFile(json));
  EXPECT_EQ(document["warnings"], Json(kDoubtfulPointWarnings));
  EXPECT_TRUE(document["error"].is_null());
  EXPECT_EQ(document["exit_code"], 0);
  EXPECT_LT(document["state"]["point_carbon"][2].get<double>(), 0.0);
}

TEST(EndToEndTest, AFloatingPointFailureExitsWithTwo) {
  ScratchFolder scratch;
  std::map<int, std::string> same_temperatures;
  for (int line = 240; line <= 247; ++line) same_temperatures[line] = "150 degC";
  const std::string file = WriteEditedSample(scratch, "flat-profile.pzd", same_temperatures);
  const ToolRun run = RunTool({file}, scratch);
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_EQ(run.err,
            file + ": Floating point division by zero in the radial temperature fit (stage 1)\n");
  EXPECT_EQ(run.out, "");
}

// A negative FeO mass at the start of ring 1's lower zone: a warning where the run completes
// (outcome "warning", exit code 0), and exit code 2 with the burden-mass message where the
// burden of a march is used up. Both warn first about point 1's hot metal, and the warning of
// the run that stops stays in its JSON.
TEST(EndToEndTest, ANegativeFeoMassIsAWarningOrEndsTheFileWithTwo) {
  ScratchFolder scratch;
  const std::string warned = TestDataPath("batch/negative_feo/archive-00021.pzd");
  const std::string stopped = TestDataPath("batch/negative_feo/archive-00006.pzd");
  const std::string csv = scratch / "summary.csv";
  const ToolRun run = RunTool({"--quiet", "--summary", csv, warned, stopped}, scratch);
  EXPECT_EQ(run.exit_code, 2);
  const std::vector<std::string> warnings = {
      "Punkt sondy 1: produkcja surówki 2.92 razy średnia pieca" + kGoesOn, kNegativeFeoRing1,
      kCappedRings3To8};
  const std::string stopped_warning =
      "Punkt sondy 1: produkcja surówki 49.24 razy średnia pieca" + kGoesOn;
  const std::string stop =
      "Masa wsadu w pierścieniu 1 spadła do zera na głębokości 18.16 m; bilans tego pierścienia "
      "jest niespójny.";
  EXPECT_EQ(run.err, WarningLines(warned, warnings) + WarningLines(stopped, {stopped_warning}) +
                         stopped + ": " + stop + "\n");
  const std::vector<std::string> rows = Lines(ReadWholeFile(csv));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(
      rows[1].rfind(warned + ",2023-11-05 08:15,warning," + SummaryMessage(warnings) + ",13.09", 0),
      0u)
      << rows[1];
  EXPECT_EQ(rows[2], stopped + ",2023-11-05 08:15,error," + stop +
                         ",,,,,,,,,"
                         ",,,,,,,,,,,,");  // and no diagnosis

  const ToolRun alone = RunTool({"--quiet", warned}, scratch);
  EXPECT_EQ(alone.exit_code, 0);
  const std::string json = scratch / "stopped.json";
  const ToolRun stopped_alone = RunTool({"--json", json, stopped}, scratch);
  EXPECT_EQ(stopped_alone.exit_code, 2);
  const Json document = Json::parse(ReadWholeFile(json));
  EXPECT_EQ(document["warnings"], Json({stopped_warning}));
  EXPECT_EQ(document["error"], stop);
  EXPECT_EQ(document["exit_code"], 2);
}

TEST(EndToEndTest, PictureOfTheRequestedSize) {
  ScratchFolder scratch;
  struct Case {
    std::vector<std::string> size_option;
    QSize size;
  };
  for (const Case& c : {Case{{}, QSize(816, 668)}, Case{{"--size", "400x300"}, QSize(400, 300)}}) {
    const std::string png = scratch / "picture.png";
    std::vector<std::string> arguments = {"--quiet", "--picture", png};
    arguments.insert(arguments.end(), c.size_option.begin(), c.size_option.end());
    arguments.push_back(SamplePath("2023-11-05.pzd"));
    const ToolRun run = RunTool(arguments, scratch);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, "");
    QImage picture;
    ASSERT_TRUE(picture.load(QString::fromStdString(png), "PNG"));
    EXPECT_EQ(picture.size(), c.size);
  }
}

// The design's picture stays the default; --annotate draws the depth scale and the legend over
// it, at the right edge, leaving the furnace itself as drawn.
TEST(EndToEndTest, AnnotateDrawsTheScaleAndLegendOverThePictureOnlyWhenAsked) {
  ScratchFolder scratch;
  const auto picture_of = [&](std::vector<std::string> extra) {
    const std::string png = scratch / "picture.png";
    std::vector<std::string> arguments = {"--quiet", "--picture", png};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    arguments.push_back(SamplePath("2023-11-05.pzd"));
    const ToolRun run = RunTool(arguments, scratch);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    QImage picture;
    EXPECT_TRUE(picture.load(QString::fromStdString(png), "PNG"));
    return picture.convertToFormat(QImage::Format_RGB32);
  };
  const QImage plain = picture_of({});
  const QImage annotated = picture_of({"--annotate"});
  ASSERT_EQ(plain.size(), QSize(816, 668));
  ASSERT_EQ(annotated.size(), plain.size());

  const int scale_x = 816 - 34;  // the scale's line
  int plain_dark = 0;
  int annotated_dark = 0;
  for (int y = 40; y < 600; ++y) {
    plain_dark += qGray(plain.pixel(scale_x, y)) < 128 ? 1 : 0;
    annotated_dark += qGray(annotated.pixel(scale_x, y)) < 128 ? 1 : 0;
  }
  EXPECT_EQ(plain_dark, 0) << "nothing drawn at the right edge without --annotate";
  EXPECT_GT(annotated_dark, 500) << "the scale's line";
  // The furnace's left half, the labels and the title row are the same pixels.
  EXPECT_EQ(plain.copy(0, 0, 408, 668), annotated.copy(0, 0, 408, 668));
}

// A small mixed batch: good files, a flat zone, impossible probe data, a missing file and a
// bad number.
class MixedBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files_ = {SamplePath("2023-11-05.pzd"),
              WriteEditedSample(scratch_, "flat.pzd", kColdCentre),
              WriteEditedSample(scratch_, "impossible.pzd", kImpossible),
              scratch_ / "missing.pzd",
              WriteEditedSample(scratch_, "bad-number.pzd", {{181, "1100,5 blast temperature"}}),
              WriteEditedSample(scratch_, "doubtful.pzd", kDoubtfulPoint)};
  }

  ToolRun Run(const std::vector<std::string>& options) const {
    std::vector<std::string> arguments = options;
    arguments.insert(arguments.end(), files_.begin(), files_.end());
    return RunTool(arguments, scratch_);
  }

  ScratchFolder scratch_;
  std::vector<std::string> files_;
};

TEST_F(MixedBatchTest, SummaryHasOneRowPerFileWithItsOutcome) {
  const std::string csv = scratch_ / "summary.csv";
  const ToolRun run = Run({"--quiet", "--summary", csv});
  EXPECT_EQ(run.exit_code, 2);  // the worst of 0, 0, 1, 2, 2, 0
  const std::vector<std::string> rows = Lines(ReadWholeFile(csv));
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[0].rfind("file,data_date,outcome,message,zone_top_m,", 0), 0u) << rows[0];
  const std::string flat_capped =
      "Poziom strefy rezerwowej na granicy 21.6 m (pierścienie: 1, 2, 3, 4, 5, 6, 7, 8); dolna "
      "część strefy kohezji tych pierścieni wynika z tej granicy, nie z pomiaru.";
  const std::vector<std::string> starts = {
      files_[0] + ",2023-11-05 08:15,warning," + SummaryMessage({kCappedRings3To8}) + ",",
      files_[1] + ",2023-11-05 08:15,warning," + SummaryMessage({flat_capped, kFlatZoneText}) + ",",
      files_[2] + ",2023-11-05 08:15,impossible probe data,\"" + kImpossibleProbeDataText + "\",,,",
      files_[3] + ",,error,The specified file was not found,,,,,,,,,",
      files_[4] + ",,error,Invalid numeric input (value 181 of 302),,,,,,,,,",
      files_[5] + ",2023-11-05 08:15,warning," + SummaryMessage(kDoubtfulPointWarnings) + ","};
  for (std::size_t i = 0; i < starts.size(); ++i) {
    EXPECT_EQ(rows[i + 1].rfind(starts[i], 0), 0u) << rows[i + 1];
  }
  EXPECT_EQ(run.out, "");
  // sample (one warning), flat (two), impossible, missing, bad, doubtful (six)
  EXPECT_EQ(Lines(run.err).size(), 12u) << run.err;
}

TEST_F(MixedBatchTest, SummaryResultsAreThoseOfTheRun) {
  const std::string csv = scratch_ / "summary.csv";
  const std::string json = scratch_ / "sample.json";
  RunTool({"--quiet", "--summary", csv, files_[0]}, scratch_);
  RunTool({"--quiet", "--json", json, files_[0]}, scratch_);
  const Json document = Json::parse(ReadWholeFile(json));
  const Json& state = document["state"];
  const std::vector<std::string> row = CsvFields(Lines(ReadWholeFile(csv))[1]);
  ASSERT_EQ(row.size(), 25u);
  EXPECT_EQ(row[3], kCappedRings3To8);
  EXPECT_EQ(std::stod(row[4]), state["softening_level"][0].get<double>());
  EXPECT_EQ(std::stod(row[5]), state["melting_level_max"].get<double>());
  EXPECT_EQ(std::stod(row[6]), state["active_height"].get<double>());
  EXPECT_EQ(std::stoi(row[7]), state["coke_window_count"].get<int>());
  EXPECT_EQ(std::stod(row[8]), state["window_area_total"].get<double>());
  EXPECT_EQ(std::stod(row[9]), state["reserve_zone_level"][0].get<double>());
  EXPECT_EQ(std::stod(row[10]), state["reserve_zone_level"][7].get<double>());
  EXPECT_EQ(std::stod(row[11]), state["flame_temp"].get<double>());
  EXPECT_DOUBLE_EQ(std::stod(row[12]), state["hot_metal_rate"].get<double>() * 1440.0);
  // The diagnosis columns: the shape class, then how often each verdict code fired.
  EXPECT_EQ(row[13], document["diagnosis"]["shape_class"]);
  int verdicts = 0;
  for (std::size_t i = 14; i < row.size(); ++i) verdicts += std::stoi(row[i]);
  EXPECT_EQ(verdicts, static_cast<int>(document["diagnosis"]["verdicts"].size()));
}

TEST_F(MixedBatchTest, OneWorkerAndEightWriteTheSameBytes) {
  struct Output {
    ToolRun run;
    std::string summary;
    std::map<std::string, std::string> folder;
  };
  const auto run_with = [this](const std::string& jobs) {
    Output output;
    const std::string csv = scratch_ / ("summary-" + jobs + ".csv");
    output.run = Run({"--jobs", jobs, "--summary", csv});
    output.summary = ReadWholeFile(csv);
    const std::string folder = scratch_ / ("out-" + jobs);
    Run({"--jobs", jobs, "--out-dir", folder, "--pictures"});
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      output.folder[entry.path().filename().string()] = ReadWholeFile(entry.path().string());
    }
    return output;
  };
  const Output one = run_with("1");
  const Output eight = run_with("8");
  EXPECT_EQ(one.run.exit_code, eight.run.exit_code);
  EXPECT_TRUE(one.run.out == eight.run.out);
  EXPECT_EQ(one.run.err, eight.run.err);
  EXPECT_TRUE(one.summary == eight.summary);
  EXPECT_EQ(one.folder.size(), eight.folder.size());
  EXPECT_TRUE(one.folder == eight.folder);
  // Each results text follows its heading; the failed files have none.
  EXPECT_EQ(Lines(one.run.out)[0], "==> " + files_[0] + " <==");
  EXPECT_EQ(one.run.out.find("==> " + files_[3] + " <=="), std::string::npos);
  EXPECT_TRUE(one.folder.contains("2023-11-05.png"));
  EXPECT_TRUE(one.folder.contains("missing.json"));
  EXPECT_FALSE(one.folder.contains("missing.txt"));
}

TEST_F(MixedBatchTest, TheOutputFolderHoldsWhatTheWindowShows) {
  const std::string folder = scratch_ / "out";
  const ToolRun batch = Run({"--out-dir", folder});
  const ToolRun single = RunTool({files_[0]}, scratch_);
  EXPECT_EQ(batch.out, "");
  EXPECT_EQ(ReadWholeFile(folder + "/2023-11-05.txt"), single.out);
  const Json document = Json::parse(ReadWholeFile(folder + "/impossible.json"));
  EXPECT_EQ(document["exit_code"], 1);

  // A file that fails now leaves no results text of an earlier batch behind.
  WriteWholeFile(folder + "/bad-number.txt", "stale results\n");
  Run({"--out-dir", folder});
  EXPECT_FALSE(std::filesystem::exists(folder + "/bad-number.txt"));
}

}  // namespace
}  // namespace cz::testing

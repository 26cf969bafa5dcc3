// cohesive-zone-batch --charging PROGRAMME FILE as a user runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/paths.h"
#include "support/tool_runner.h"

namespace cz {
namespace {

using Json = nlohmann::ordered_json;
using ::cz::testing::Lines;
using ::cz::testing::ReadWholeFile;
using ::cz::testing::RunTool;
using ::cz::testing::SamplePath;
using ::cz::testing::ScratchFolder;
using ::cz::testing::ToolRun;

const std::string kProgramme = SamplePath("charging-programme.txt");
const std::string kSample = SamplePath("2023-11-05.pzd");

TEST(ChargingCommandTest, JsonRingsSitBesideTheRunsOwnRingsAndProbes) {
  ScratchFolder scratch;
  const ToolRun charging = RunTool({"--charging", kProgramme, "--json", "-", kSample}, scratch);
  ASSERT_EQ(charging.exit_code, 0) << charging.err;
  const Json result = Json::parse(charging.out);
  const ToolRun run = RunTool({"--json", "-", kSample}, scratch);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const Json state = Json::parse(run.out)["state"];

  ASSERT_EQ(result["rings"].size(), 8u);
  for (std::size_t k = 0; k < 8; ++k) {
    const Json& ring = result["rings"][k];
    SCOPED_TRACE(ring.dump());
    EXPECT_EQ(ring["ring"], k + 1);
    const double co = state["probe_co"][k].get<double>();
    const double co2 = state["probe_co2"][k].get<double>();
    EXPECT_DOUBLE_EQ(ring["co_utilisation"].get<double>(), co2 / (co + co2));
    EXPECT_EQ(ring["probe_temp_c"], state["probe_temp"][k]);
    double ore = 0.0;
    for (const char* field : {"ring_sinter1", "ring_sinter2", "ring_supp1", "ring_supp2",
                              "ring_supp3", "ring_supp4", "ring_flux1", "ring_flux2"}) {
      ore += state[field][k].get<double>();
    }
    const double coke = state["ring_coke"][k].get<double>() + state["ring_nut1"][k].get<double>() +
                        state["ring_nut2"][k].get<double>();
    EXPECT_NEAR(ring["run_ore_coke_ratio"].get<double>(), ore / coke, 1e-12 * ore / coke);
    const double coke_m = ring["coke_layer_m"].get<double>();
    const double ore_m = ring["ore_layer_m"].get<double>();
    EXPECT_GT(coke_m, 0.0);
    EXPECT_NEAR(ring["coke_share"].get<double>(), coke_m / (coke_m + ore_m), 1e-12);
    EXPECT_GT(ring["ore_coke_ratio"].get<double>(), 0.0);
  }
  EXPECT_EQ(result["positions"].size(), 11u);  // six coke and five ore positions
  for (const Json& position : result["positions"]) {
    EXPECT_FALSE(position["wall_impact"].get<bool>()) << position.dump();
    EXPECT_TRUE(position["wall_impact_depth_m"].is_null());
    EXPECT_GT(position["falling_radius_m"].get<double>(), 0.0);
  }
  EXPECT_TRUE(result["settled"].get<bool>());
  EXPECT_TRUE(result["rank_correlation"].is_number());
  EXPECT_NE(result["agreement"].get<std::string>().find("Spearman rho"), std::string::npos);
  // The expected direction from the diagnosis: the reference sample is a sound inverted V, no
  // verdict with a charging consequence.
  const Json& direction = result["expected_direction"];
  ASSERT_TRUE(direction.is_object()) << result.dump();
  EXPECT_EQ(direction["wanted_ore_coke_change"], Json(std::vector<int>(8, 0)));
  EXPECT_TRUE(direction["verdicts"].empty()) << direction.dump();
  EXPECT_NE(direction["findings"][0].get<std::string>().find("keep the programme"),
            std::string::npos)
      << direction.dump();
}

struct DirectionSample {
  const char* file;
  std::vector<std::string> verdicts;  // the ones with a charging consequence
  std::vector<int> wanted;            // of each ring's ore/coke ratio, ring 1 first
  const char* direction;              // the diagnosis's line for the charging programme
  const char* finding;                // in the charging direction's first finding
};

// The direction of a sample's run, as --charging states it, agrees with its --diagnosis.
TEST(ChargingCommandTest, ExpectedDirectionComesFromTheDiagnosisOfTheRun) {
  const DirectionSample samples[] = {
      // Gas along the wall, a V-shaped zone: more ore to the wall, more coke to the axis.
      {"2024-03-18.pzd",
       {"v-zone"},
       {-1, 0, 0, 0, 0, 0, 0, +1},
       "more ore to the wall, more coke to the axis",
       "[v-zone] V-shaped zone: gas flows along the wall, a heavy heat load on the walls. Charging "
       "programme: more ore to the wall, more coke to the axis."},
      // A sound inverted V: keep the programme.
      {"2024-03-04.pzd",
       {},
       {0, 0, 0, 0, 0, 0, 0, 0},
       "keep the charging programme",
       "(inverted-v-zone): keep the programme"},
  };
  for (const DirectionSample& s : samples) {
    SCOPED_TRACE(s.file);
    ScratchFolder scratch;
    const ToolRun charging =
        RunTool({"--charging", kProgramme, "--json", "-", SamplePath(s.file)}, scratch);
    ASSERT_EQ(charging.exit_code, 0) << charging.err;
    const Json direction = Json::parse(charging.out)["expected_direction"];
    ASSERT_TRUE(direction.is_object()) << charging.out;
    EXPECT_EQ(direction["verdicts"], Json(s.verdicts));
    EXPECT_EQ(direction["wanted_ore_coke_change"], Json(s.wanted));
    ASSERT_FALSE(direction["findings"].empty());
    EXPECT_NE(direction["findings"][0].get<std::string>().find(s.finding), std::string::npos)
        << direction.dump();
    const ToolRun diagnosis = RunTool({"--diagnosis", SamplePath(s.file)}, scratch);
    ASSERT_EQ(diagnosis.exit_code, 0) << diagnosis.err;
    EXPECT_NE(diagnosis.out.find("Charging programme: " + std::string(s.direction) + "\n"),
              std::string::npos)
        << diagnosis.out;
  }
}

TEST(ChargingCommandTest, TableHasARowPerRingNumberFirstAndWritesThePicture) {
  ScratchFolder scratch;
  const std::string picture = (scratch / "section.png").string();
  const ToolRun run = RunTool({"--charging", kProgramme, "--picture", picture, kSample}, scratch);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  int ring = 0;
  for (const std::string& line : Lines(run.out)) {
    if (line.rfind("   " + std::to_string(ring + 1) + "   ", 0) == 0) ++ring;
  }
  EXPECT_EQ(ring, 8) << run.out;
  EXPECT_NE(run.out.find("plant value needed"), std::string::npos);
  EXPECT_NE(run.out.find("Expected direction of change (from the diagnosis"), std::string::npos);
  EXPECT_EQ(ReadWholeFile(picture).substr(0, 4), "\x89PNG");
}

struct BadProgramme {
  const char* name;
  const char* text;
  const char* message;
};

TEST(ChargingCommandTest, BadProgrammeNamesFileAndLineAndWritesNothing) {
  const BadProgramme cases[] = {
      {"decimal comma", "format = cz-charging-programme 1\n[chute]\nlength_m = 3,0\n",
       "prog.txt, line 3: \"3,0\" is not a number for length_m"},
      {"unknown key", "format = cz-charging-programme 1\n\n[stockline]\nlevel = 1.5\n",
       "prog.txt, line 4: unknown key \"level\" in [stockline]"},
      {"empty", "", "prog.txt: no format line"},
  };
  for (const BadProgramme& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder scratch;
    const std::filesystem::path programme = scratch / "prog.txt";
    std::ofstream(programme) << c.text;
    const std::string json = (scratch / "out.json").string();
    const std::string picture = (scratch / "out.png").string();
    const ToolRun run = RunTool(
        {"--charging", programme.string(), "--json", json, "--picture", picture, kSample}, scratch);
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(json));
    EXPECT_FALSE(std::filesystem::exists(picture));
  }
}

TEST(ChargingCommandTest, ChuteThatStopsTheBurdenIsAnErrorNamingTheAngle) {
  ScratchFolder scratch;
  const std::filesystem::path programme = scratch / "sticky.txt";
  std::ofstream(programme) << "format = cz-charging-programme 1\n[chute]\nentry_speed_m_s = 0.0\n"
                              "[ore]\nfriction = 1.2\n[batch C]\nmaterial = coke\n"
                              "positions = 30:2\n[batch O]\nmaterial = ore\npositions = 60:2\n"
                              "[sequence]\norder = C O\n";
  const ToolRun run = RunTool({"--charging", programme.string(), kSample}, scratch);
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("at the chute angle 60.0 degrees the burden stops"), std::string::npos)
      << run.err;
}

TEST(ChargingCommandTest, NeedsExactlyOneFileAndNoFolderOutputs) {
  ScratchFolder scratch;
  const ToolRun two = RunTool({"--charging", kProgramme, kSample, kSample}, scratch);
  EXPECT_EQ(two.exit_code, 2);
  EXPECT_NE(two.err.find("--charging simulates the programme on one probe data file"),
            std::string::npos);
  const ToolRun folder =
      RunTool({"--charging", kProgramme, "--out-dir", (scratch / "o").string(), kSample}, scratch);
  EXPECT_EQ(folder.exit_code, 2);
  EXPECT_FALSE(std::filesystem::exists(scratch / "o"));
}

}  // namespace
}  // namespace cz

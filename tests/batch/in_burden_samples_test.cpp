// The in-burden samples are data a furnace could give: the gas at the eight probe points agrees
// with the top gas when weighted by the blast through the rings, as the run shares it out
// (ring_blast of the JSON state), and a hotter point has used its gas less. The centre-working
// reference, which the window opens on, has every reserve level inside the shaft.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/blast_weighted_gas.h"
#include "support/paths.h"
#include "support/tool_runner.h"

namespace cz::testing {
namespace {

using Json = nlohmann::json;

constexpr double kReserveLevelCap = 21.6;  // m below the stock line

const std::vector<std::string> kInBurdenSamples = {"2024-03-04", "2024-03-11", "2024-03-18",
                                                   "2024-03-25", "2024-04-02"};

Json RunState(const std::string& name) {
  ScratchFolder scratch;
  const std::string json = (scratch / "run.json").string();
  const ToolRun run = RunTool({"--quiet", "--json", json, SamplePath(name + ".pzd")}, scratch);
  EXPECT_EQ(run.exit_code, 0) << name << ": " << run.err;
  return Json::parse(ReadWholeFile(json))["state"];
}

class InBurdenSampleTest : public ::testing::TestWithParam<std::string> {};

TEST_P(InBurdenSampleTest, BlastWeightedPointGasIsTheTopGasWithinOnePercent) {
  const Json state = RunState(GetParam());
  const double top_co = TopGasCo(state);
  const double top_co2 = TopGasCo2(state);
  EXPECT_NEAR(BlastWeightedMean(state, "probe_co"), top_co, 0.01 * top_co);
  EXPECT_NEAR(BlastWeightedMean(state, "probe_co2"), top_co2, 0.01 * top_co2);
}

// Utilisation CO2 / (CO + CO2) falls as the probe temperature rises, over every pair of points
// but the diluted one (its CO and CO2 fall together, the ratio stays).
TEST_P(InBurdenSampleTest, AHotterPointHasUsedItsGasLess) {
  const Json state = RunState(GetParam());
  auto utilisation = [&](std::size_t p) {
    const double co = state["probe_co"][p].get<double>();
    const double co2 = state["probe_co2"][p].get<double>();
    return co2 / (co + co2);
  };
  for (std::size_t a = 0; a < 8; ++a) {
    for (std::size_t b = 0; b < 8; ++b) {
      const double temp_a = state["probe_temp"][a].get<double>();
      const double temp_b = state["probe_temp"][b].get<double>();
      if (temp_a > temp_b) {
        EXPECT_LT(utilisation(a), utilisation(b) + 0.002)
            << "points " << a + 1 << " (" << temp_a << " degC) and " << b + 1 << " (" << temp_b
            << " degC)";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, InBurdenSampleTest, ::testing::ValuesIn(kInBurdenSamples),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = "Sample_" + info.param;
                           for (char& c : name) c = c == '-' ? '_' : c;
                           return name;
                         });

TEST(InBurdenSamplesTest, CentreWorkingReferenceHasEveryReserveLevelInsideTheShaft) {
  const Json state = RunState("2024-03-04");
  for (std::size_t ring = 0; ring < 8; ++ring) {
    const double level = state["reserve_zone_level"][ring].get<double>();
    EXPECT_GT(level, 0.0) << "ring " << ring + 1;
    EXPECT_LT(level, kReserveLevelCap) << "ring " << ring + 1;
  }
  EXPECT_GT(state["coke_window_count"].get<int>(), 0);
}

}  // namespace
}  // namespace cz::testing

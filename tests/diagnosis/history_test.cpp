// The furnace's history on the command line: a generated furnace of 40 runs 12 hours apart, 39 of
// them kept in a results store, the last one diagnosed against them; the baseline against
// reference_baseline.py, which the test runs on the earlier runs' JSON documents.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/paths.h"
#include "support/tool_runner.h"

namespace cz::testing {
namespace {

using Json = nlohmann::ordered_json;

std::string Output(const std::string& command) {
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return "";
  std::string output;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  ::pclose(pipe);
  return output;
}

class FurnaceHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string folder = scratch_ / "archive";
    // Explicit arguments: the archive's recipe is its own, not the script's defaults.
    Output("'" + std::string(CZ_SOURCE_DIR) + "/scripts/generate-archive' '" + folder +
           "' --files 40 --seed 20231105 --hours-apart 12");
    for (int i = 1; i <= 40; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "/archive-%05d.pzd", i);
      files_.push_back(folder + name);
    }
  }

  std::string Path(const std::string& name) const { return scratch_ / name; }

  ScratchFolder scratch_;
  std::vector<std::string> files_;
};

TEST_F(FurnaceHistoryTest, BaselineOfTheStoredRunsAgainstTheReference) {
  ASSERT_TRUE(std::filesystem::exists(files_.back()));
  std::vector<std::string> earlier = {"--quiet", "--store", Path("store.sqlite"), "--out-dir",
                                      Path("earlier")};
  earlier.insert(earlier.end(), files_.begin(), files_.end() - 1);
  // Some generated files end with an error (2); their documents say so and are no history.
  const ToolRun stored = RunTool(earlier, scratch_);
  ASSERT_TRUE(stored.exited) << stored.err;

  const ToolRun last = RunTool(
      {"--json", Path("last.json"), "--store", Path("store.sqlite"), files_.back()}, scratch_);
  ASSERT_EQ(last.exit_code, 0) << last.err;
  const Json document = Json::parse(ReadWholeFile(Path("last.json")));
  const Json& baseline = document["diagnosis"]["baseline"];
  ASSERT_TRUE(baseline["enough"].get<bool>()) << baseline.dump();

  std::string command = "python3 '" + TestDataPath("diagnosis/reference_baseline.py") + "' " +
                        std::to_string(document["state"]["data_date"].get<double>());
  for (const auto& entry : std::filesystem::directory_iterator(Path("earlier"))) {
    if (entry.path().extension() == ".json") command += " '" + entry.path().string() + "'";
  }
  std::istringstream reference(Output(command + " 2>&1"));
  std::string name;
  double median = 0, spread = 0;
  int runs = 0, indices = 0;
  while (reference >> name >> median >> spread >> runs) {
    ++indices;
    const Json& index = baseline["indices"][name];
    ASSERT_TRUE(index.is_object()) << name;
    EXPECT_NEAR(index["median"].get<double>(), median, std::fabs(median) * 1e-12) << name;
    EXPECT_NEAR(index["spread"].get<double>(), spread, std::fabs(spread) * 1e-9 + 1e-13) << name;
    EXPECT_EQ(index["runs"].get<int>(), runs) << name;
  }
  EXPECT_EQ(indices, 6) << "the reference printed: " << Output(command + " 2>&1");
  EXPECT_EQ(baseline["indices"].size(), 6u);
  // The verdicts that rest on a judged index say where it lies against the history.
  for (const Json& verdict : document["diagnosis"]["verdicts"]) {
    for (const Json& index : verdict["indices"]) {
      if (baseline["indices"].contains(index.get<std::string>())) {
        EXPECT_FALSE(verdict["history"].empty()) << verdict.dump();
      }
    }
  }
}

TEST_F(FurnaceHistoryTest, NineteenEarlierRunsAreTooLittleHistory) {
  // Files 21 to 40 run in one call: the last has 19 runs before it, all within 30 days.
  std::vector<std::string> arguments = {"--diagnosis"};
  arguments.insert(arguments.end(), files_.begin() + 20, files_.end());
  const ToolRun run = RunTool(arguments, scratch_);
  ASSERT_TRUE(run.exited) << run.err;
  const std::string last_heading = "==> " + files_.back() + " <==";
  const std::size_t last = run.out.find(last_heading);
  ASSERT_NE(last, std::string::npos);
  EXPECT_NE(run.out.find("Furnace history: too little history (19 runs in the 30 days before "
                         "the data date, 20 needed)",
                         last),
            std::string::npos)
      << run.out.substr(last, 400);
}

}  // namespace
}  // namespace cz::testing

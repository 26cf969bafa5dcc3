// cohesive-zone-batch --compare and --schema as a user runs them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "run/diagnosis_json.h"
#include "run/state_json.h"
#include "support/paths.h"
#include "support/tool_runner.h"

namespace cz {
namespace {

using Json = nlohmann::ordered_json;
using ::cz::testing::RunTool;
using ::cz::testing::SamplePath;
using ::cz::testing::ScratchFolder;
using ::cz::testing::ToolRun;

Json RunJson(const std::vector<std::string>& arguments, const ScratchFolder& scratch) {
  const ToolRun run = RunTool(arguments, scratch);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  return Json::parse(run.out);
}

TEST(CompareCommandTest, FileAgainstItselfChangesNothing) {
  ScratchFolder scratch;
  const std::string file = SamplePath("2023-11-05.pzd");
  const Json table = RunJson({"--compare", "--json", "-", file, file}, scratch);
  EXPECT_EQ(table["first"]["data_date_iso"], "2023-11-05T08:15");
  ASSERT_FALSE(table["rows"].empty());
  for (const Json& row : table["rows"]) {
    EXPECT_EQ(row["first"], row["second"]) << row.dump();
    EXPECT_EQ(row["difference"], 0.0) << row.dump();
    EXPECT_EQ(row["relative_change"], 0.0) << row.dump();
  }
}

// Both runs' softening level of every ring, as their own JSON states hold it, the signed change
// B - A and the signed relative change against A, the base; the text says which way it counts.
TEST(CompareCommandTest, TwoSamplesHoldBothSofteningLevelsOfEveryRingAndTheirDifference) {
  ScratchFolder scratch;
  const std::string a = SamplePath("2023-11-05.pzd");
  const std::string b = SamplePath("2024-01-10.pzd");
  const Json state_a = RunJson({"--json", "-", a}, scratch)["state"];
  const Json state_b = RunJson({"--json", "-", b}, scratch)["state"];
  const ToolRun text = RunTool({"--compare", a, b}, scratch);
  EXPECT_EQ(text.exit_code, 0) << text.err;
  EXPECT_NE(text.out.find("Softening level, Ring 8 [m]"), std::string::npos) << text.out;
  EXPECT_EQ(text.out.rfind("A (base): " + a + " (2023-11-05 08:15)\nB: " + b + " (", 0), 0u)
      << text.out;
  EXPECT_NE(text.out.find("Change: B - A; relative change: (B - A) / |A|"), std::string::npos);

  const Json table = RunJson({"--compare", "--json", "-", a, b}, scratch);
  int rings_seen = 0;
  EXPECT_NE(table["change"].get<std::string>().find("second - first"), std::string::npos);
  double previous_change = INFINITY;
  bool signs[2] = {false, false};
  for (const Json& row : table["rows"]) {
    const double change = row["relative_change"].get<double>();
    EXPECT_LE(std::fabs(change), previous_change);  // largest changes first, either way
    previous_change = std::fabs(change);
    signs[change > 0] = signs[change > 0] || change != 0;
    const double first = row["first"].get<double>();
    if (first != 0) {
      EXPECT_DOUBLE_EQ(change, row["difference"].get<double>() / std::fabs(first)) << row.dump();
    }
    if (row["field"] != "softening_level") continue;
    const int ring = std::stoi(row["column"].get<std::string>().substr(5));  // "Ring k"
    const double level_a = state_a["softening_level"][ring - 1].get<double>();
    const double level_b = state_b["softening_level"][ring - 1].get<double>();
    EXPECT_EQ(row["first"], level_a) << ring;
    EXPECT_EQ(row["second"], level_b) << ring;
    EXPECT_EQ(row["difference"], level_b - level_a) << ring;
    EXPECT_EQ(row["unit"], "m");
    ++rings_seen;
  }
  EXPECT_EQ(rings_seen, 8);
  EXPECT_TRUE(signs[0] && signs[1]) << "falls and rises both among the sample's changes";
}

TEST(CompareCommandTest, ExitCodeIsThatOfRunningBothAndNoTableWithoutBoth) {
  ScratchFolder scratch;
  const ToolRun run =
      RunTool({"--compare", SamplePath("2023-11-05.pzd"), scratch / "missing.pzd"}, scratch);
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("missing.pzd"), std::string::npos) << run.err;
}

TEST(CompareCommandTest, JsonNeverReplacesAnInput) {
  ScratchFolder scratch;
  const std::string a = scratch / "a.pzd";
  ::cz::testing::WriteWholeFile(a, ::cz::testing::ReadWholeFile(SamplePath("2023-11-05.pzd")));
  const std::string before = ::cz::testing::ReadWholeFile(a);
  const ToolRun run = RunTool({"--compare", "--json", a, a, SamplePath("2024-01-10.pzd")}, scratch);
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_NE(run.err.find("is the input file"), std::string::npos) << run.err;
  EXPECT_EQ(::cz::testing::ReadWholeFile(a), before);
}

TEST(CompareCommandTest, SchemaIsPrintedAsTheProgramDescribesItsState) {
  ScratchFolder scratch;
  Json schema = RunJson({"--schema"}, scratch);
  // The state's fields as the program describes them, and the diagnosis's entries beside them.
  EXPECT_EQ(schema["diagnosis"], DiagnosisSchemaJson());
  schema.erase("diagnosis");
  EXPECT_EQ(schema, SchemaJson());
  EXPECT_EQ(schema["fields"]["softening_level"]["unit"], "m");
}

}  // namespace
}  // namespace cz

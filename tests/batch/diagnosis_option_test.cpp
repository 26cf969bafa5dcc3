// --diagnosis on the command line, its refusal with --check, and the diagnosis in --schema.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/paths.h"
#include "support/tool_runner.h"

namespace cz::testing {
namespace {

TEST(DiagnosisOptionTest, PrintsTheDiagnosisInsteadOfTheResultsText) {
  ScratchFolder scratch;
  const ToolRun run =
      RunTool({"--diagnosis", SamplePath("2023-11-19.pzd"), SamplePath("2023-12-04.pzd")}, scratch);
  EXPECT_EQ(run.exit_code, 1);  // the impossible data of the second
  EXPECT_EQ(run.out.rfind("==> " + SamplePath("2023-11-19.pzd") + " <==\nZone shape: flat\n", 0),
            0u)
      << run.out;
  EXPECT_NE(run.out.find("* Strefa kohezji płaska – brak okien koksowych"), std::string::npos);
  EXPECT_NE(run.out.find("  Charging programme: more coke to the axis\n"), std::string::npos);
  EXPECT_NE(run.out.find("\ncentre_difference "), std::string::npos);
  // No results text, and nothing for the file that gave no diagnosis.
  EXPECT_EQ(run.out.find("Cohesive zone and coke layers situation"), std::string::npos);
  EXPECT_EQ(run.out.find("2023-12-04.pzd <=="), std::string::npos);
}

TEST(DiagnosisOptionTest, NeedsStandardOutputForItself) {
  ScratchFolder scratch;
  for (const std::vector<std::string>& options : {std::vector<std::string>{"--quiet"},
                                                  {"--summary", "-"},
                                                  {"--json", "-"},
                                                  {"--out-dir", scratch / "out"}}) {
    std::vector<std::string> arguments = options;
    arguments.push_back("--diagnosis");
    arguments.push_back(SamplePath("2023-11-05.pzd"));
    const ToolRun run = RunTool(arguments, scratch);
    EXPECT_EQ(run.exit_code, 2) << options[0];
    EXPECT_NE(run.err.find("--diagnosis prints on standard output"), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << options[0];
  }
}

TEST(DiagnosisOptionTest, CheckHasNothingToDiagnose) {
  ScratchFolder scratch;
  const ToolRun run = RunTool({"--check", "--diagnosis", SamplePath("2023-11-05.pzd")}, scratch);
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_NE(run.err.find("--check does not run the calculation, so there is nothing to diagnose"),
            std::string::npos)
      << run.err;
}

TEST(DiagnosisOptionTest, SchemaDescribesTheDiagnosis) {
  ScratchFolder scratch;
  const ToolRun run = RunTool({"--schema"}, scratch);
  ASSERT_EQ(run.exit_code, 0);
  const nlohmann::ordered_json schema = nlohmann::ordered_json::parse(run.out);
  EXPECT_EQ(schema["diagnosis"]["indices"]["centre_difference"]["unit"], "points");
  EXPECT_TRUE(schema["fields"].contains("softening_level"));
}

}  // namespace
}  // namespace cz::testing

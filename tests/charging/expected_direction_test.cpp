// The expected direction of change taken from the diagnosis verdicts, and whether a second
// programme moves the rings' ore/coke ratio that way.
#include "charging/expected_direction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagnosis/verdicts.h"

namespace cz::charging {
namespace {

struct CodeCase {
  const char* code;
  int axis, wall;  // wanted sign of ring 1's and ring 8's ore/coke ratio
};

// Every verdict code the diagnosis may give, with the move of the ore/coke ratio its direction
// for the charging programme asks for.
const CodeCase kCodes[] = {
    {"diluted-sample", 0, 0},           // check the probe and repeat the measurement
    {"flat-zone", -1, 0},               // more coke to the axis
    {"inverted-v-zone", 0, 0},          // keep the charging programme
    {"v-zone", -1, +1},                 // more ore to the wall, more coke to the axis
    {"w-zone", -1, +1},                 // the same
    {"irregular-zone", 0, 0},           // no direction
    {"excessive-central-flow", +1, 0},  // less coke at the axis, or ore charged nearer to it
    {"wall-working", -1, +1},           // more ore to the wall, more coke to the axis
    {"weak-wall-flow", 0, -1},          // less ore at the wall
    {"strong-wall-flow", 0, +1},        // more ore to the wall
    {"legs-capped", 0, 0},              // no direction
};

Verdict Named(const std::string& code, const std::string& direction) {
  Verdict v;
  v.code = code;
  v.english = "Finding " + code + ".";
  v.direction = direction;
  return v;
}

Diagnosis WithVerdicts(const std::vector<Verdict>& verdicts) {
  Diagnosis d;
  d.verdicts = verdicts;
  return d;
}

TEST(ExpectedDirection, EachVerdictCodeGivesItsWantedChangeAtTheAxisAndTheWall) {
  for (const CodeCase& c : kCodes) {
    SCOPED_TRACE(c.code);
    const WantedChange w = WantedChangeOfVerdict(c.code);
    EXPECT_EQ(w[0], c.axis);
    EXPECT_EQ(w[kRings - 1], c.wall);
    for (std::size_t k = 1; k + 1 < kRings; ++k) EXPECT_EQ(w[k], 0) << "ring " << k + 1;
  }
}

TEST(ExpectedDirection, TheTableCoversEveryCodeTheDiagnosisGives) {
  std::vector<std::string> table;
  for (const CodeCase& c : kCodes) table.push_back(c.code);
  EXPECT_EQ(table, VerdictCodes());
  EXPECT_EQ(WantedChangeOfVerdict("no-such-verdict"), WantedChange{});
}

TEST(ExpectedDirection, TheDirectionNamesTheVerdictsItComesFrom) {
  const ExpectedDirection d = ExpectedDirectionFromDiagnosis(WithVerdicts(
      {Named("diluted-sample", "check the probe and repeat the measurement"),
       Named("w-zone", "more ore to the wall, more coke to the axis"), Named("legs-capped", "")}));
  ASSERT_TRUE(d.known);
  EXPECT_EQ(d.verdicts, std::vector<std::string>{"w-zone"});
  EXPECT_EQ(d.wanted[0], -1);
  EXPECT_EQ(d.wanted[kRings - 1], +1);
  const std::string text = DirectionText(d);
  EXPECT_EQ(text.rfind("Expected direction of change (from the diagnosis: w-zone;", 0), 0u) << text;
  EXPECT_NE(text.find("[w-zone] Finding w-zone. Charging programme: more ore to the wall, more "
                      "coke to the axis."),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("diluted-sample"), std::string::npos) << text;
}

TEST(ExpectedDirection, VerdictsWithoutAChargingConsequenceKeepTheProgramme) {
  const ExpectedDirection d = ExpectedDirectionFromDiagnosis(WithVerdicts(
      {Named("inverted-v-zone", "keep the charging programme"), Named("legs-capped", "")}));
  ASSERT_TRUE(d.known);
  EXPECT_TRUE(d.verdicts.empty());
  EXPECT_EQ(d.wanted, WantedChange{});
  const std::string text = DirectionText(d);
  EXPECT_NE(text.find("(inverted-v-zone, legs-capped): keep the programme"), std::string::npos)
      << text;
}

TEST(ExpectedDirection, VerdictsWantingARingBothWaysLeaveItWithoutAWantedMove) {
  const ExpectedDirection d = ExpectedDirectionFromDiagnosis(
      WithVerdicts({Named("v-zone", "more ore to the wall, more coke to the axis"),
                    Named("weak-wall-flow", "less ore at the wall")}));
  EXPECT_EQ(d.wanted[0], -1);
  EXPECT_EQ(d.wanted[kRings - 1], 0);
  EXPECT_EQ(d.verdicts, (std::vector<std::string>{"v-zone", "weak-wall-flow"}));
  EXPECT_NE(DirectionText(d).find("ring 8's ore/coke ratio moved both ways"), std::string::npos);
}

TEST(ExpectedDirection, NoDiagnosisGivesNoDirection) {
  const ExpectedDirection d = ExpectedDirectionFromDiagnosis(Diagnosis{});
  EXPECT_FALSE(d.known);
  EXPECT_NE(DirectionText(d).find("none"), std::string::npos);
  EXPECT_EQ(MoveAgainstDirection(d, ChargingResult{}, ChargingResult{}),
            "No expected direction to hold B against.");
}

struct MoveCase {
  const char* name;
  double axis_change, wall_change;  // B - A, kg/kg
  const char* verdict;
};

TEST(ExpectedDirection, SecondProgrammeHeldAgainstTheWantedChange) {
  // Wanted: ring 1's O/C up (less coke at the axis), ring 8's up (more ore to the wall).
  const ExpectedDirection d = ExpectedDirectionFromDiagnosis(
      WithVerdicts({Named("excessive-central-flow", "less coke at the axis"),
                    Named("strong-wall-flow", "more ore to the wall")}));
  const MoveCase cases[] = {
      {"both up", 0.2, 0.3, ": in the expected direction."},
      {"both down", -0.2, -0.3, ": against the expected direction."},
      {"one each way", 0.2, -0.3, ": partly in the expected direction."},
      {"unchanged", 0.0, 0.001, ": no change where one is wanted."},
  };
  ChargingResult a;
  for (RingResult& ring : a.rings) ring.ore_coke_ratio = 3.0;
  for (const MoveCase& m : cases) {
    SCOPED_TRACE(m.name);
    ChargingResult b = a;
    b.rings[0].ore_coke_ratio += m.axis_change;
    b.rings[kRings - 1].ore_coke_ratio += m.wall_change;
    const std::string text = MoveAgainstDirection(d, a, b);
    EXPECT_NE(text.find(m.verdict), std::string::npos) << text;
    EXPECT_NE(text.find("ring 8"), std::string::npos) << text;
  }
  const ExpectedDirection keep =
      ExpectedDirectionFromDiagnosis(WithVerdicts({Named("inverted-v-zone", "keep")}));
  EXPECT_EQ(MoveAgainstDirection(keep, a, a),
            "The diagnosis wants no ring's ore/coke ratio changed.");
}

}  // namespace
}  // namespace cz::charging

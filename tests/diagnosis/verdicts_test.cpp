// The verdicts of the bundled samples, the old ones (probe profiles of the burden surface, the
// outer rings at the reserve cap) and the in-burden ones; and the verdict table on fixtures that
// show one finding each.

#include "diagnosis/verdicts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "diagnosis/diagnosis.h"
#include "sample_runs.h"
#include "zone/level_caps.h"

namespace cz::testing {
namespace {

std::vector<std::string> Codes(const Diagnosis& d) {
  std::vector<std::string> codes;
  for (const Verdict& v : d.verdicts) codes.push_back(v.code);
  return codes;
}

const Verdict* VerdictOf(const Diagnosis& d, const std::string& code) {
  for (const Verdict& v : d.verdicts) {
    if (v.code == code) return &v;
  }
  return nullptr;
}

TEST(SampleVerdicts, ReferenceIsASoundInvertedVWithLegsAtTheReserveCap) {
  const FileRun run = RunSample("2023-11-05.pzd");
  ASSERT_TRUE(run.diagnosis.has_value());
  const Diagnosis& d = *run.diagnosis;
  EXPECT_EQ(d.shape_class, ShapeClass::kInvertedV);
  EXPECT_EQ(Codes(d), (std::vector<std::string>{"inverted-v-zone", "legs-capped"}));
  EXPECT_EQ(VerdictOf(d, "inverted-v-zone")->polish,
            "Strefa w kształcie odwróconego V: rozkład gazów prawidłowy.");
  EXPECT_EQ(VerdictOf(d, "legs-capped")->polish,
            "Pierścienie 3–8 przy ograniczeniu (strefa rezerwowa 21,6 m): położenie nóg strefy "
            "jest tylko szacunkiem.");
  // The wall ring's march started at the reserve cap: its levels are no root of the zone.
  EXPECT_EQ(d.root_section, "");
  EXPECT_TRUE(std::isnan(d.Value("root_softening_level")));
  EXPECT_EQ(ChargingDirections(d), (std::vector<std::string>{"keep the charging programme"}));
}

TEST(SampleVerdicts, FlatSampleHasTheFlatVerdict) {
  const FileRun run = RunSample("2023-11-19.pzd");
  ASSERT_TRUE(run.diagnosis.has_value());
  EXPECT_EQ(run.diagnosis->shape_class, ShapeClass::kFlat);
  const Verdict* flat = VerdictOf(*run.diagnosis, "flat-zone");
  ASSERT_NE(flat, nullptr);
  EXPECT_EQ(flat->polish,
            "Strefa kohezji płaska – brak okien koksowych; przepływ gazów przez szyb może być "
            "nieustabilizowany.");
  EXPECT_EQ(flat->direction, "more coke to the axis");
}

TEST(SampleVerdicts, DilutedAxisSampleNamesItsPointAndMakesNoSoundVerdict) {
  const FileRun run = RunSample("2023-12-03.pzd");
  ASSERT_TRUE(run.diagnosis.has_value());
  const Diagnosis& d = *run.diagnosis;
  ASSERT_NE(VerdictOf(d, "diluted-sample"), nullptr);
  EXPECT_EQ(VerdictOf(d, "diluted-sample")->polish,
            "Punkt 1: CO+CO2 o 23,3 % poniżej gazu gardzielowego – próbka prawdopodobnie "
            "rozcieńczona; wyniki pierścienia 1 niepewne.");
  EXPECT_EQ(VerdictOf(d, "diluted-sample")->direction,
            "check the probe and repeat the measurement");
  const std::vector<std::string> codes = Codes(d);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), "diluted-sample"), 1);
  EXPECT_EQ(VerdictOf(d, "inverted-v-zone"), nullptr);
}

TEST(SampleVerdicts, ImpossibleDataGiveNoDiagnosis) {
  const FileRun run = RunSample("2023-12-04.pzd");
  EXPECT_EQ(run.outcome, Outcome::kImpossibleProbeData);
  EXPECT_FALSE(run.diagnosis.has_value());
  EXPECT_NE(run.document.find("\"diagnosis\": null"), std::string::npos);
}

// The in-burden samples: a probe 4.91 m below the stock line, no ring at a cap.
struct InBurdenCase {
  std::string file;
  ShapeClass shape;
  std::vector<std::string> codes;

  friend void PrintTo(const InBurdenCase& c, std::ostream* os) { *os << c.file; }
};

class InBurdenVerdicts : public ::testing::TestWithParam<InBurdenCase> {};

TEST_P(InBurdenVerdicts, ShapeAndVerdicts) {
  const InBurdenCase& c = GetParam();
  const FileRun run = RunSample(c.file);
  ASSERT_TRUE(run.diagnosis.has_value()) << run.error;
  EXPECT_EQ(ShapeClassName(run.diagnosis->shape_class), std::string(ShapeClassName(c.shape)));
  EXPECT_EQ(Codes(*run.diagnosis), c.codes);
  // Every boundary is the march's own: the root is placed, no leg is an estimate.
  EXPECT_EQ(run.diagnosis->root_section, "shaft");
}

INSTANTIATE_TEST_SUITE_P(
    Samples, InBurdenVerdicts,
    ::testing::Values(InBurdenCase{"2024-03-04.pzd", ShapeClass::kInvertedV, {"inverted-v-zone"}},
                      InBurdenCase{"2024-03-11.pzd", ShapeClass::kW, {"w-zone"}},
                      // Its coke-window count is -6: a zone highest at the wall, not a flat one.
                      InBurdenCase{"2024-03-18.pzd", ShapeClass::kV, {"v-zone"}},
                      InBurdenCase{"2024-03-25.pzd", ShapeClass::kInvertedV, {"inverted-v-zone"}},
                      // The diluted axis sample rules out the verdict of a sound distribution.
                      InBurdenCase{"2024-04-02.pzd", ShapeClass::kInvertedV, {"diluted-sample"}}),
    [](const ::testing::TestParamInfo<InBurdenCase>& info) {
      std::string name = "Sample" + info.param.file.substr(0, 10);
      for (char& c : name) {
        if (c == '-') c = '_';
      }
      return name;
    });

TEST(SampleVerdicts, WallWorkingSampleHasTheVVerdictAndItsDirection) {
  const FileRun run = RunSample("2024-03-18.pzd");
  ASSERT_TRUE(run.diagnosis.has_value());
  const Verdict* v = VerdictOf(*run.diagnosis, "v-zone");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->polish,
            "Strefa w kształcie V: przepływ gazów przy ścianie, duże obciążenie cieplne ścian.");
  EXPECT_EQ(v->direction, "more ore to the wall, more coke to the axis");
}

// A fixture of eight equal rings: the zone an inverted V, the gas set per test.
class VerdictTable : public ::testing::Test {
 protected:
  void SetUp() override {
    s_ = std::make_unique<CalcState>();
    s_->throat_area = 8;
    s_->layer_descent = 7.2;
    s_->data_lines[197] = 8;  // charges per hour: layer pairs of 0.9 m
    s_->coke_window_count = 10;
    const double softening[] = {12, 18, 23.5, 23.4, 23.4, 23.4, 23.4, 23.6};
    for (std::size_t k = 1; k <= 8; ++k) {
      s_->ring_area[k] = 1;
      s_->ring_blast[k] = 1000;
      s_->softening_level[k] = softening[k - 1];
      s_->melting_level[k] = softening[k - 1] + 1.4;
      s_->reserve_zone_level[k] = softening[k - 1] - 3;
      SetGas(k, 50, 300);
    }
    s_->probe_co[9] = 25;
    s_->probe_co2[9] = 25;
  }

  // CO utilisation (%) and temperature (degC) of a point, at the top gas's CO + CO2.
  void SetGas(std::size_t k, double utilisation, double temp) {
    s_->probe_co2[k] = 50 * utilisation / 100;
    s_->probe_co[k] = 50 - s_->probe_co2[k];
    s_->probe_temp[k] = temp;
  }

  std::vector<std::string> Codes() const { return testing::Codes(Diagnose(*s_)); }

  std::unique_ptr<CalcState> s_;
};

TEST_F(VerdictTable, EvenGasIsASoundInvertedV) {
  EXPECT_EQ(Codes(), (std::vector<std::string>{"inverted-v-zone"}));
}

TEST_F(VerdictTable, ExcessiveCentralFlowNeedsTheDifferenceAndTheHotAxis) {
  SetGas(1, 25, 750);  // 21.9 points below the mean, 2.1 times its temperature
  EXPECT_EQ(Codes(), (std::vector<std::string>{"excessive-central-flow"}));
  SetGas(1, 25, 400);  // as poorly used, but not hot
  EXPECT_EQ(Codes(), (std::vector<std::string>{"inverted-v-zone"}));
  SetGas(1, 35, 750);  // hot, but only 13.1 points below the mean
  EXPECT_EQ(Codes(), (std::vector<std::string>{"inverted-v-zone"}));
}

TEST_F(VerdictTable, WeakAndStrongWallFlow) {
  SetGas(8, 50.5, 200);  // used as well as the best ring, cool
  EXPECT_EQ(Codes(), (std::vector<std::string>{"weak-wall-flow"}));
  SetGas(8, 41, 500);  // 6.6 points worse than the mean, 1.4 times its temperature, but the
                       // axis hotter still and less used: no wall-working furnace
  SetGas(1, 40, 600);
  EXPECT_EQ(Codes(), (std::vector<std::string>{"strong-wall-flow"}));
}

TEST_F(VerdictTable, WallHotterAndLessUsedThanTheAxis) {
  SetGas(1, 50, 250);
  SetGas(8, 45, 330);
  EXPECT_EQ(Codes(), (std::vector<std::string>{"wall-working"}));
  EXPECT_EQ(ChargingDirections(Diagnose(*s_)),
            (std::vector<std::string>{"more ore to the wall, more coke to the axis"}));
}

TEST_F(VerdictTable, CappedWallRingHasNoRootAndIsNamed) {
  s_->softening_level[8] = kSofteningLevelCap;
  s_->melting_level[8] = kMeltingLevelCap;
  const Diagnosis d = Diagnose(*s_);
  EXPECT_TRUE(d.root_section.empty());
  EXPECT_TRUE(std::isnan(d.Value("root_softening_level")));
  // The leg is taken at ring 7, 11.4 m below the apex.
  EXPECT_DOUBLE_EQ(d.Value("leg_below_apex"), 23.4 - 12);
  const Verdict* capped = VerdictOf(d, "legs-capped");
  ASSERT_NE(capped, nullptr);
  EXPECT_EQ(capped->english,
            "Ring 8 at a cap (softening at 24.6 m, melting at 25.6 m): the position of the "
            "zone's legs is only an estimate.");
}

TEST_F(VerdictTable, EveryCodeIsInTheCatalogue) {
  SetGas(2, 50, 300);
  s_->probe_co[5] = 10;  // a diluted point 5
  s_->probe_co2[5] = 10;
  for (const Verdict& v : Diagnose(*s_).verdicts) {
    EXPECT_NE(std::find(VerdictCodes().begin(), VerdictCodes().end(), v.code), VerdictCodes().end())
        << v.code;
    EXPECT_FALSE(v.polish.empty());
    EXPECT_FALSE(v.english.empty());
  }
}

}  // namespace
}  // namespace cz::testing

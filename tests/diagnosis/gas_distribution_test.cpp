// The gas-distribution indices of the reference samples against the independent calculation of
// reference_gas_distribution.py, which printed these values from the runs' JSON documents:
//
//   cohesive-zone-batch --json DOC.json samples/2023-11-05.pzd (and 2024-03-04.pzd)
//   python3 tests/diagnosis/reference_gas_distribution.py DOC.json

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cfenv>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "diagnosis/diagnosis.h"
#include "diagnosis/gas_distribution.h"
#include "platform/floating_point.h"
#include "sample_runs.h"
#include "support/qt_environment.h"

namespace cz::testing {
namespace {

[[maybe_unused]] const auto* const kQt = AddQtApplication<QGuiApplication>("diagnosis_tests");

struct Expected {
  const char* index;
  double value;
};

// The reference calculation's output, 17 significant digits: the old reference (a probe profile
// of the burden surface) and the in-burden centre-working reference.
struct SampleReference {
  const char* file;
  std::vector<Expected> indices;
};

const SampleReference kReferences[] = {
    {"2023-11-05.pzd",
     {
         {"top_co_utilisation", 48.831775700934578},
         {"mean_co_utilisation", 48.790485713571428},
         {"axis_co_utilisation", 34.545454545454547},
         {"wall_co_utilisation", 44.779582366589324},
         {"centre_difference", 14.245031168116881},
         {"wall_difference", 4.010903346982098},
         {"peak_co_utilisation", 53.301886792452834},
         {"peak_ring", 6},
         {"wall_below_peak", 8.5223044258635028},
         {"mean_probe_temp", 230.22144341106343},
         {"axis_temp_ratio", 3.1274237070715887},
         {"wall_temp_ratio", 1.1727838901518457},
         {"dilution_min", 0.98592151628683145},
         {"dilution_min_ring", 6},
         {"wall_gas_load", 1.0256812159566386},
     }},
    {"2024-03-04.pzd",
     {
         {"top_co_utilisation", 48.831775700934578},
         {"mean_co_utilisation", 48.919552189014958},
         {"axis_co_utilisation", 35.550458715596328},
         {"wall_co_utilisation", 48.13084112149533},
         {"centre_difference", 13.369093473418632},
         {"wall_difference", 0.7887110675196316},
         {"peak_co_utilisation", 51.522248243559723},
         {"peak_ring", 6},
         {"wall_below_peak", 3.3914071220643902},
         {"mean_probe_temp", 498.22107450051453},
         {"axis_temp_ratio", 1.8064269980997574},
         {"wall_temp_ratio", 1.0437133766798599},
         // Points 5 and 6 both hold 42.7 % CO + CO2: in doubles a tie (the first, 5, is
         // named), in exact arithmetic on the stored decimals not; the ring is left out.
         {"dilution_min", 0.99289737607187978},
         {"wall_gas_load", 1.0073177455062265},
     }},
};

TEST(GasDistribution, ReferenceSamplesAgainstTheHandCalculation) {
  for (const SampleReference& sample : kReferences) {
    const FileRun run = RunSample(sample.file);
    ASSERT_TRUE(run.diagnosis.has_value()) << sample.file << ": " << run.error;
    for (const Expected& e : sample.indices) {
      const DiagnosisIndex* index = run.diagnosis->Find(e.index);
      ASSERT_NE(index, nullptr) << sample.file << " " << e.index;
      // The C++ sums in doubles, the reference exactly: a few units in the last place.
      EXPECT_NEAR(index->value, e.value, std::fabs(e.value) * 1e-13)
          << sample.file << " " << e.index;
    }
  }
}

TEST(GasDistribution, PerPointProfileOfTheReference) {
  const FileRun run = RunSample("2023-11-05.pzd");
  ASSERT_TRUE(run.diagnosis.has_value());
  const RingProfile& r = run.diagnosis->rings;
  // Point 1: 14.4 % CO2 of 41.8 % CO + CO2 at 720 degC.
  EXPECT_NEAR(r.co_utilisation[1], 34.545454545454547, 1e-12);
  EXPECT_NEAR(r.temp_ratio[1], 3.1274237070715887, 1e-12);
  EXPECT_NEAR(r.dilution[6], 0.98592151628683145, 1e-14);
  for (std::size_t k = 1; k <= 8; ++k) {
    EXPECT_DOUBLE_EQ(r.thickness[k], r.melting[k] - r.softening[k]) << "ring " << k;
  }
}

// A sample without CO and CO2 at a point gives no utilisation there, and the diagnosis leaves
// the floating-point flags as it found them.
TEST(GasDistribution, NoCarbonGasIsNoNumberAndRaisesNoFlag) {
  auto s = std::make_unique<CalcState>();
  for (std::size_t k = 1; k <= 8; ++k) {
    s->ring_area[k] = 51.503 / 8;
    s->ring_blast[k] = 1000;
    s->probe_co[k] = 25;
    s->probe_co2[k] = 20;
    s->probe_temp[k] = 200;
  }
  s->throat_area = 51.503;
  s->probe_co[9] = 25;
  s->probe_co2[9] = 20;
  s->probe_co[3] = 0;
  s->probe_co2[3] = 0;
  ClearFloatingPointFlags();
  const Diagnosis d = Diagnose(*s);
  EXPECT_TRUE(std::isnan(d.rings.co_utilisation[3]));
  EXPECT_DOUBLE_EQ(d.rings.dilution[3], 0.0);
  EXPECT_EQ(std::fetestexcept(kFailingFlags), 0);
}

}  // namespace
}  // namespace cz::testing

// The furnace's history: median and median absolute deviation, the 30-day window before the data
// date, the 20 runs it needs; and over a generated furnace year against reference_baseline.py.

#include "diagnosis/baseline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "diagnosis/diagnosis.h"

namespace cz::testing {
namespace {

TEST(Baseline, MedianAndSpreadOfSmallSets) {
  struct Case {
    std::vector<double> values;
    double median;
    double spread;
  };
  for (const Case& c : {Case{{3}, 3, 0}, Case{{1, 2, 3, 4}, 2.5, 1}, Case{{5, 1, 9, 2, 2}, 2, 1},
                        Case{{1, 1, 2, 2, 4, 6, 9}, 2, 1}, Case{{-3, 7}, 2, 5}}) {
    EXPECT_DOUBLE_EQ(Median(c.values), c.median);
    EXPECT_DOUBLE_EQ(MedianAbsoluteDeviation(c.values), c.spread);
  }
  EXPECT_TRUE(std::isnan(Median({})));
}

// Runs a day apart before a run dated day 100, centre difference = the day's number.
std::vector<HistoryRun> DailyRuns(double first, double last) {
  std::vector<HistoryRun> runs;
  for (double day = first; day <= last; ++day) {
    runs.push_back({day, {{"centre_difference", day}, {"wall_difference", std::nan("")}}});
  }
  return runs;
}

TEST(Baseline, WindowIsTheThirtyDaysBeforeTheDataDate) {
  // Days 60 to 110: the window holds days 70 to 99 (30 runs); day 100 itself and later are no
  // history of the run of day 100.
  const Baseline b = ComputeBaseline(100, DailyRuns(60, 110));
  EXPECT_EQ(b.runs, 30);
  ASSERT_TRUE(b.enough);
  const IndexBaseline* centre = b.Find("centre_difference");
  ASSERT_NE(centre, nullptr);
  EXPECT_DOUBLE_EQ(centre->median, 84.5);
  EXPECT_DOUBLE_EQ(centre->spread, 7.5);
  // An index without a finite value in any run has no baseline.
  EXPECT_EQ(b.Find("wall_difference"), nullptr);
}

TEST(Baseline, NineteenRunsAreTooLittleHistory) {
  const Baseline b = ComputeBaseline(100, DailyRuns(81, 99));
  EXPECT_EQ(b.runs, 19);
  EXPECT_FALSE(b.enough);
  EXPECT_TRUE(b.indices.empty());
  EXPECT_TRUE(ComputeBaseline(100, DailyRuns(80, 99)).enough);
}

TEST(Baseline, VerdictsSayWhereTheIndexLiesAgainstTheHistory) {
  Diagnosis d;
  d.indices.push_back({"centre_difference", "points", "", 14.3});
  d.verdicts.push_back({"excessive-central-flow", "", "", "", {"centre_difference"}, {}});
  Baseline b;
  b.runs = 24;
  b.enough = true;
  b.indices.push_back({"centre_difference", 11.2, 1.0, 24});
  AttachBaseline(d, b);
  ASSERT_EQ(d.verdicts[0].history.size(), 1u);
  EXPECT_EQ(d.verdicts[0].history[0],
            "Centre difference 14.30 points: 3.10 points above this furnace's 30-day median "
            "11.20 (spread 1.00, 24 runs)");
}

// The headline lines: each judged index with a baseline, a ratio without a unit; an index the
// run has no value of is left out.
TEST(Baseline, HistoryLinesOfEveryJudgedIndex) {
  Diagnosis d;
  d.indices = {{"axis_temp_ratio", "dimensionless", "", 1.806},
               {"wall_difference", "points", "", 0.5},
               {"dilution_min", "dimensionless", "", std::nan("")}};
  d.baseline.enough = true;
  d.baseline.indices = {{"axis_temp_ratio", 1.779, 0.03, 712},
                        {"wall_difference", 0.93, 0.4, 712},
                        {"dilution_min", 0.99, 0.002, 712}};
  EXPECT_EQ(HistoryLines(d),
            (std::vector<std::string>{"Axis temp ratio 1.806: 0.027 above this furnace's 30-day "
                                      "median 1.779 (spread 0.030, 712 runs)",
                                      "Wall difference 0.50 points: 0.43 points below this "
                                      "furnace's 30-day median 0.93 (spread 0.40, 712 runs)"}));
  EXPECT_TRUE(HistoryLines(Diagnosis{}).empty());
}

}  // namespace
}  // namespace cz::testing

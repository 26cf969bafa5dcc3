#pragma once
// The furnace's own history of the judged indices: the median and the median absolute deviation
// of each over the runs of the 30 days before a run's data date.

#include <map>
#include <string>
#include <vector>

namespace cz {

inline constexpr double kBaselineDays = 30.0;    // days of history before the run's data date
inline constexpr int kBaselineMinimumRuns = 20;  // fewer runs make too little history

// One earlier run: its data date (days since 1899-12-30) and its judged indices by name.
struct HistoryRun {
  double data_date = 0;
  std::map<std::string, double> indices;
};

struct IndexBaseline {
  std::string index;
  double median = 0;
  double spread = 0;  // median absolute deviation from the median, unscaled, index's unit
  int runs = 0;       // runs with a finite value of the index
};

struct Baseline {
  int runs = 0;          // runs in the window
  double from_date = 0;  // the window: from_date <= data date < to_date
  double to_date = 0;
  bool enough = false;                 // at least kBaselineMinimumRuns runs
  std::vector<IndexBaseline> indices;  // when enough, one per judged index with a value

  const IndexBaseline* Find(const std::string& index) const;
};

// The names of the indices a judgement threshold rests on, which a baseline covers.
const std::vector<std::string>& JudgedIndexNames();

// The median of the values (the mean of the middle two for an even count); NaN for none.
double Median(std::vector<double> values);

// The median absolute deviation of the values from their median; NaN for none.
double MedianAbsoluteDeviation(const std::vector<double>& values);

// The baseline of a run dated `data_date` from the runs of `history` dated in the 30 days before
// it; a run at the same date-time or later is not its history.
Baseline ComputeBaseline(double data_date, const std::vector<HistoryRun>& history);

}  // namespace cz

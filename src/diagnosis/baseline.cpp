#include "diagnosis/baseline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cz {

const IndexBaseline* Baseline::Find(const std::string& index) const {
  for (const IndexBaseline& b : indices) {
    if (b.index == index) return &b;
  }
  return nullptr;
}

const std::vector<std::string>& JudgedIndexNames() {
  static const std::vector<std::string> names = {"centre_difference", "axis_temp_ratio",
                                                 "wall_below_peak",   "wall_temp_ratio",
                                                 "wall_difference",   "dilution_min"};
  return names;
}

double Median(std::vector<double> values) {
  if (values.empty()) return std::numeric_limits<double>::quiet_NaN();
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  if (n % 2 == 1) return values[n / 2];
  return (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

double MedianAbsoluteDeviation(const std::vector<double>& values) {
  const double median = Median(values);
  std::vector<double> deviations;
  deviations.reserve(values.size());
  for (double v : values) deviations.push_back(std::fabs(v - median));
  return Median(std::move(deviations));
}

Baseline ComputeBaseline(double data_date, const std::vector<HistoryRun>& history) {
  Baseline b;
  b.from_date = data_date - kBaselineDays;
  b.to_date = data_date;
  std::vector<const HistoryRun*> window;
  for (const HistoryRun& run : history) {
    if (run.data_date >= b.from_date && run.data_date < b.to_date) window.push_back(&run);
  }
  b.runs = static_cast<int>(window.size());
  b.enough = b.runs >= kBaselineMinimumRuns;
  if (!b.enough) return b;
  for (const std::string& name : JudgedIndexNames()) {
    std::vector<double> values;
    for (const HistoryRun* run : window) {
      const auto found = run->indices.find(name);
      if (found != run->indices.end() && std::isfinite(found->second)) {
        values.push_back(found->second);
      }
    }
    if (values.empty()) continue;
    b.indices.push_back(
        {name, Median(values), MedianAbsoluteDeviation(values), static_cast<int>(values.size())});
  }
  return b;
}

}  // namespace cz

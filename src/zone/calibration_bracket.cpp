#include "zone/calibration_bracket.h"

#include <algorithm>

namespace cz {
namespace {

using Outcome = CalibrationProbe::Outcome;

// Difference by which a regular short march may end colder than an earlier one, degC.
constexpr double kEndGasDrop = 1.0;

class Bracketing {
 public:
  Bracketing(std::int32_t first_raised, std::int32_t last,
             const std::function<CalibrationProbe(std::int32_t)>& probe)
      : first_raised_(first_raised), last_(last), probe_(probe) {}

  CalibrationBracket Find() {
    const std::int32_t cap = std::min(first_raised_ - 1, last_);
    if (cap < 0) return InOrderFrom(0, Handover::kK2StartRaise);
    switch (Probe(0)) {
      case Outcome::kReaches:
        return {true, 0, Handover::kCount};
      case Outcome::kIrregular:
        return InOrderFrom(0, Handover::kK2FirstIrregular);
      case Outcome::kFailed:
        return InOrderFrom(0, Handover::kK2ProbeFailed);
      case Outcome::kShort:
        break;
    }
    for (std::int32_t i = 1; above_ < 0 && below_ < cap; i = 2 * i + 1) Place(std::min(i, cap));
    if (fell_) return InOrderFrom(0, Handover::kK2EndGasFell);
    if (above_ < 0) {
      // Every march probed up to the last one before K2 passes 10000 (or up to the restart
      // limit) falls short.
      return InOrderFrom(below_ + 1, cap < last_ ? Handover::kK2StartRaise : Handover::kK2NoEnd);
    }
    while (above_ - below_ > 1) Place(below_ + (above_ - below_) / 2);
    if (fell_) return InOrderFrom(0, Handover::kK2EndGasFell);
    if (failed_) return InOrderFrom(below_ + 1, Handover::kK2ProbeFailed);
    if (above_outcome_ == Outcome::kIrregular) {
      return InOrderFrom(below_ + 1, Handover::kK2UpperIrregular);
    }
    return {true, above_, Handover::kCount};
  }

 private:
  static CalibrationBracket InOrderFrom(std::int32_t march, Handover reason) {
    return {false, march, reason};
  }

  // Moves the end of the bracket that march j's probe belongs to.
  void Place(std::int32_t j) {
    const Outcome outcome = Probe(j);
    if (outcome == Outcome::kShort) {
      below_ = j;
    } else {
      above_ = j;
      above_outcome_ = outcome;
    }
  }

  // March i, keeping what the guards need: whether any probe failed, and whether a regular
  // short march ended more than 1 degC below an earlier one.
  Outcome Probe(std::int32_t i) {
    const CalibrationProbe probe = probe_(i);
    if (probe.outcome == Outcome::kFailed) failed_ = true;
    if (probe.outcome == Outcome::kShort) {
      if (any_short_ && probe.end_gas_temp < hottest_short_end_ - kEndGasDrop) fell_ = true;
      if (!any_short_ || probe.end_gas_temp > hottest_short_end_) {
        hottest_short_end_ = probe.end_gas_temp;
      }
      any_short_ = true;
    }
    return probe.outcome;
  }

  const std::int32_t first_raised_;
  const std::int32_t last_;
  const std::function<CalibrationProbe(std::int32_t)>& probe_;
  std::int32_t below_ = 0;   // the highest regular short march probed
  std::int32_t above_ = -1;  // the lowest other march probed
  Outcome above_outcome_ = Outcome::kReaches;
  bool failed_ = false;
  bool fell_ = false;
  bool any_short_ = false;
  double hottest_short_end_ = 0.0;  // degC
};

}  // namespace

CalibrationBracket BracketCalibration(std::int32_t first_raised, std::int32_t last,
                                      const std::function<CalibrationProbe(std::int32_t)>& probe) {
  return Bracketing(first_raised, last, probe).Find();
}

}  // namespace cz

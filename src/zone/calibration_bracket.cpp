#include "zone/calibration_bracket.h"

#include <algorithm>

namespace cz {
namespace {

using Outcome = CalibrationProbe::Outcome;

// Difference by which a regular short march may end colder than an earlier one, degC.
constexpr double kEndGasDrop = 1.0;

}  // namespace

CalibrationBracketing::CalibrationBracketing(std::int32_t first_raised, std::int32_t last)
    : last_(last), cap_(std::min(first_raised - 1, last)) {
  if (cap_ < 0) Settle(InOrderFrom(0, Handover::kK2StartRaise));
}

std::optional<std::int32_t> CalibrationBracketing::NextProbe() const {
  switch (phase_) {
    case Phase::kFirst:
      return 0;
    case Phase::kGrow:
      return std::min(grow_, cap_);
    case Phase::kHalve:
      return below_ + (above_ - below_) / 2;
    case Phase::kSettled:
      break;
  }
  return std::nullopt;
}

void CalibrationBracketing::Report(const CalibrationProbe& probe) {
  const std::int32_t j = *NextProbe();
  const Outcome outcome = Watch(probe);
  switch (phase_) {
    case Phase::kFirst:
      ReportFirst(outcome);
      break;
    case Phase::kGrow:
      Place(j, outcome);
      grow_ = 2 * grow_ + 1;
      if (!(above_ < 0 && below_ < cap_)) EndGrowing();
      break;
    case Phase::kHalve:
      Place(j, outcome);
      if (above_ - below_ <= 1) EndHalving();
      break;
    case Phase::kSettled:
      break;
  }
}

void CalibrationBracketing::ReportFirst(Outcome outcome) {
  switch (outcome) {
    case Outcome::kReaches:
      Settle({true, 0, Handover::kCount});
      return;
    case Outcome::kIrregular:
      Settle(InOrderFrom(0, Handover::kK2FirstIrregular));
      return;
    case Outcome::kFailed:
      Settle(InOrderFrom(0, Handover::kK2ProbeFailed));
      return;
    case Outcome::kShort:
      break;
  }
  // Marches 1, 3, 7, ... up to the cap, while every probe falls short.
  phase_ = Phase::kGrow;
  if (!(above_ < 0 && below_ < cap_)) EndGrowing();
}

void CalibrationBracketing::EndGrowing() {
  if (fell_) return Settle(InOrderFrom(0, Handover::kK2EndGasFell));
  if (above_ < 0) {
    // Every march probed up to the last one before K2 passes 10000 (or up to the restart
    // limit) falls short.
    return Settle(
        InOrderFrom(below_ + 1, cap_ < last_ ? Handover::kK2StartRaise : Handover::kK2NoEnd));
  }
  phase_ = Phase::kHalve;
  if (above_ - below_ <= 1) EndHalving();
}

void CalibrationBracketing::EndHalving() {
  if (fell_) return Settle(InOrderFrom(0, Handover::kK2EndGasFell));
  if (failed_) return Settle(InOrderFrom(below_ + 1, Handover::kK2ProbeFailed));
  if (above_outcome_ == Outcome::kIrregular) {
    return Settle(InOrderFrom(below_ + 1, Handover::kK2UpperIrregular));
  }
  Settle({true, above_, Handover::kCount});
}

void CalibrationBracketing::Settle(const CalibrationBracket& result) {
  result_ = result;
  phase_ = Phase::kSettled;
}

void CalibrationBracketing::Place(std::int32_t j, Outcome outcome) {
  if (outcome == Outcome::kShort) {
    below_ = j;
  } else {
    above_ = j;
    above_outcome_ = outcome;
  }
}

Outcome CalibrationBracketing::Watch(const CalibrationProbe& probe) {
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

CalibrationBracket BracketCalibration(std::int32_t first_raised, std::int32_t last,
                                      const std::function<CalibrationProbe(std::int32_t)>& probe) {
  CalibrationBracketing bracketing(first_raised, last);
  while (const std::optional<std::int32_t> i = bracketing.NextProbe()) {
    bracketing.Report(probe(*i));
  }
  return bracketing.Result();
}

}  // namespace cz

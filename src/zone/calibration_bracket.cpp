#include "zone/calibration_bracket.h"

#include <algorithm>
#include <cmath>

namespace cz {
namespace {

using Outcome = CalibrationProbe::Outcome;

// Difference by which a regular short march may end colder than an earlier one, degC.
constexpr double kEndGasDrop = 1.0;

// How far a growing probe may go: the extrapolated march, but at least twice and at most four
// times the last short march. Judgement, from the calibrations of the furnace year and of the
// samples: the logarithmic scale bends up below the answers, so that the extrapolation falls
// short there and overshoots little above; a wider reach overshot into the raised marches.
constexpr double kLeastGrowth = 2.0;
constexpr double kMostGrowth = 4.0;

// Marches by which a narrowing probe is moved below the interpolated crossing of Tb before it
// is rounded up. Judgement: the scale bends up between the bracket's ends, so that the chord
// crosses Tb a little above the march that does; half a march lands the probe on the first
// march reaching Tb more often than on its short neighbour, and the next probe then closes it.
constexpr double kNarrowingBias = 0.5;

// Narrowing probes in a row that may leave more than half the bracket before one halves it.
constexpr int kMostSlowProbes = 3;

// The first march probed after march 0 when no neighbouring ring's calibration is known.
// Judgement: below the calibrations of the furnace year (marches 2 500 to 3 700) and of the
// generated independent cases (up to 9 870), so that the probe usually falls short and the
// search grows from there, and far above march 1, from which the growth took five or six
// probes more to come near them. March 0's probe still comes first.
constexpr std::int32_t kFirstReach = 1000;

// The first probes around the march that ended a neighbouring ring's calibration: a fifth
// below it, then a fifth above. Judgement: over the rings of the samples, the review files,
// the furnace year and the independent cases, nine in ten calibrations end within 0.77 and
// 1.2 times the march of the ring before; the search took 6.5 probes a ring with these
// against 12.5 growing from march 1.
constexpr double kBelowNeighbour = 0.8;
constexpr double kAboveNeighbour = 1.2;

// The march where the line through (a, lift_a) and (b, lift_b) reaches `lift`, as a fraction
// of the way from a to b; none unless lift_a < lift_b.
std::optional<double> Crossing(double lift_a, double lift_b, double lift) {
  if (!(lift_a < lift_b)) return std::nullopt;
  return (lift - lift_a) / (lift_b - lift_a);
}

}  // namespace

CalibrationBracketing::CalibrationBracketing(std::int32_t first_raised, std::int32_t last,
                                             double bottom_gas_temp,
                                             std::optional<std::int32_t> neighbour_end)
    : last_(last),
      cap_(std::min(first_raised - 1, last)),
      bottom_gas_temp_(bottom_gas_temp),
      neighbour_end_(neighbour_end && *neighbour_end > 0 ? neighbour_end : std::nullopt) {
  if (cap_ < 0) Settle(InOrderFrom(0, Handover::kK2StartRaise));
}

std::optional<std::int32_t> CalibrationBracketing::NextProbe() const {
  switch (phase_) {
    case Phase::kFirst:
      return 0;
    case Phase::kGrow:
    case Phase::kHalve:
      return next_;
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
      first_end_ = probe.end_gas_temp;
      below_end_ = probe.end_gas_temp;
      ReportFirst(outcome);
      break;
    case Phase::kGrow:
      Place(j, probe);
      if (!(above_ < 0 && below_ < cap_)) {
        EndGrowing();
      } else {
        next_ = NextGrowing();
      }
      break;
    case Phase::kHalve: {
      const std::int32_t width = above_ - below_;
      Place(j, probe);
      slow_probes_ = 2 * (above_ - below_) > width ? slow_probes_ + 1 : 0;
      if (above_ - below_ <= 1) {
        EndHalving();
      } else {
        next_ = NextNarrowing();
      }
      break;
    }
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
  // Marches further on, up to the cap, while every probe falls short.
  phase_ = Phase::kGrow;
  next_ = std::min(std::max<std::int32_t>(FirstReach(), 1), cap_);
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
  if (above_ - below_ <= 1) return EndHalving();
  next_ = NextNarrowing();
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

void CalibrationBracketing::Place(std::int32_t j, const CalibrationProbe& probe) {
  if (probe.outcome == Outcome::kShort) {
    earlier_short_ = below_;
    earlier_short_end_ = below_end_;
    below_ = j;
    below_end_ = probe.end_gas_temp;
  } else {
    above_ = j;
    above_outcome_ = probe.outcome;
    above_end_ = probe.end_gas_temp;
  }
}

std::optional<double> CalibrationBracketing::Lift(double end_gas_temp) const {
  if (!std::isfinite(end_gas_temp) || !std::isfinite(first_end_)) return std::nullopt;
  if (!(end_gas_temp > first_end_)) return std::nullopt;
  return std::log(end_gas_temp - first_end_);
}

std::int32_t CalibrationBracketing::FirstReach() const {
  if (!neighbour_end_) return kFirstReach;
  // At most 20000: the product stays far within range.
  return static_cast<std::int32_t>(std::floor(kBelowNeighbour * *neighbour_end_));
}

std::int32_t CalibrationBracketing::NextGrowing() const {
  // below_ >= 1 here, and at most cap_ <= 20000: the products stay far within range.
  double next = kLeastGrowth * below_ + 1.0;
  if (neighbour_end_ && earlier_short_ == 0) {
    // The first probe, below the neighbour's end, fell short: the next one above it.
    next = std::max(below_ + 1.0, std::ceil(kAboveNeighbour * *neighbour_end_));
    return static_cast<std::int32_t>(std::min<double>(next, cap_));
  }
  const std::optional<double> earlier =
      earlier_short_ > 0 ? Lift(earlier_short_end_) : std::nullopt;
  const std::optional<double> latest = Lift(below_end_);
  const std::optional<double> target = Lift(bottom_gas_temp_);
  if (earlier && latest && target && *target > *latest) {
    if (const std::optional<double> t = Crossing(*earlier, *latest, *target)) {
      // t > 1: the crossing lies beyond below_, t - 1 spans of (earlier, below_) further on.
      const double span = below_ - earlier_short_;
      const double reach = std::min(kMostGrowth * below_ + 1.0, below_ + (*t - 1.0) * span);
      next = std::max(next, std::ceil(reach));
    }
  }
  return static_cast<std::int32_t>(std::min<double>(next, cap_));
}

std::int32_t CalibrationBracketing::NextNarrowing() const {
  const std::int32_t halfway = below_ + (above_ - below_) / 2;
  if (slow_probes_ >= kMostSlowProbes || above_outcome_ != Outcome::kReaches) return halfway;
  const std::optional<double> low = Lift(below_end_);
  const std::optional<double> high = Lift(above_end_);
  const std::optional<double> target = Lift(bottom_gas_temp_);
  if (!(low && high && target) || !(*low < *target && *target <= *high)) return halfway;
  const std::optional<double> t = Crossing(*low, *high, *target);
  if (!t) return halfway;
  // 0 < t <= 1: the crossing lies within the bracket.
  const double crossing = below_ + *t * (above_ - below_) - kNarrowingBias;
  const double first = below_ + 1.0;
  const double last = above_ - 1.0;
  return static_cast<std::int32_t>(std::clamp(std::ceil(crossing), first, last));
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
                                      double bottom_gas_temp,
                                      const std::function<CalibrationProbe(std::int32_t)>& probe,
                                      std::optional<std::int32_t> neighbour_end) {
  CalibrationBracketing bracketing(first_raised, last, bottom_gas_temp, neighbour_end);
  while (const std::optional<std::int32_t> i = bracketing.NextProbe()) {
    bracketing.Report(probe(*i));
  }
  return bracketing.Result();
}

}  // namespace cz

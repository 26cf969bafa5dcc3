#pragma once
// The limits the verdicts apply, each with its basis: "design" (a figure of the furnace model
// itself), a published source, or "judgement" with its reason. A verdict that rests on a
// judgement also holds its index against the furnace's own history (baseline.h).

#include <string>
#include <vector>

namespace cz {

enum class BasisKind { kDesign, kPublished, kJudgement };

// "design", "published", "judgement".
const char* BasisKindName(BasisKind kind);

struct Threshold {
  std::string index;      // the index it applies to
  std::string condition;  // how the index is compared: "below 1", "at least 20"
  double value = 0;       // in the index's unit; NaN where the limit is a run's own figure
  BasisKind basis = BasisKind::kJudgement;
  std::string basis_text;  // the source, or the reason of the judgement
};

// A zone that no coke layer crosses is flat: fewer than one coke window.
inline constexpr double kFlatWindowCount = 1.0;
// A V or inverted V needs its leg at least one layer pair below the apex, and a W a trough of
// one layer pair; a span below one layer pair is flat. The pair's height is the run's own
// layer_descent / charges per hour (m), no fixed figure.
// A probe gas with less CO + CO2 than 0.90 of the top gas's has taken in air or nitrogen.
inline constexpr double kDilutedSample = 0.90;
// The axis gas is used this many points of CO utilisation worse than the area mean, or more:
// central gas flow beyond what a controlled central chimney needs.
inline constexpr double kExcessCentreDifference = 20.0;  // points
// The axis gas this many times the area-mean temperature, or more: a hot axis.
inline constexpr double kHotAxisRatio = 2.0;
// The wall gas within this many points of the best-used ring 3-7: the wall takes little gas.
inline constexpr double kWallAtPeakMargin = 1.0;  // points
// The wall gas at this share of the area-mean temperature, or less: a cool wall.
inline constexpr double kCoolWallRatio = 0.8;
// The wall gas this many points worse used than the area mean, or more, and ...
inline constexpr double kStrongWallDifference = 6.0;  // points
// ... this many times the area-mean temperature, or more: strong wall flow.
inline constexpr double kHotWallRatio = 1.3;

// Every threshold in the order the index table shows them.
const std::vector<Threshold>& Thresholds();

// The thresholds of one index, in table order.
std::vector<const Threshold*> ThresholdsOf(const std::string& index);

}  // namespace cz

#include "diagnosis/thresholds.h"

#include <limits>

namespace cz {
namespace {

constexpr double kRunsOwn = std::numeric_limits<double>::quiet_NaN();

const char* const kLayerPairBasis =
    "the furnace model's own figure: the burden descends layer_descent (m/h) in charges per "
    "hour layer pairs, so a height below one pair is crossed by no whole coke layer";
const char* const kCentralChimney =
    "with central coke charging the axis gas is used far worse than the mean by intent (a "
    "central chimney); the centre-working samples of this furnace have 13.2 to 14.3 points "
    "with a sound zone, 20 points marks a chimney wider than it needs";

std::vector<Threshold> MakeThresholds() {
  return {
      {"coke_window_count", "below 1", kFlatWindowCount, BasisKind::kDesign,
       "the coke-window count of the furnace model: -1 when no layer crosses the zone"},
      {"zone_span", "below one layer pair", kRunsOwn, BasisKind::kDesign, kLayerPairBasis},
      {"leg_below_apex", "at least one layer pair (V, inverted V)", kRunsOwn, BasisKind::kDesign,
       kLayerPairBasis},
      {"trough_depth", "at least one layer pair (W)", kRunsOwn, BasisKind::kDesign,
       kLayerPairBasis},
      {"dilution_min", "below 0.90", kDilutedSample, BasisKind::kJudgement,
       "the probe gases of this furnace's samples carry 0.986 to 1.023 of the top gas's CO + "
       "CO2; a loss of a tenth is no gas distribution but air or nitrogen drawn into the probe "
       "line"},
      {"centre_difference", "at least 20 (with an inverted V and a hot axis)",
       kExcessCentreDifference, BasisKind::kJudgement, kCentralChimney},
      {"axis_temp_ratio", "at least 2.0 (with the centre difference)", kHotAxisRatio,
       BasisKind::kJudgement,
       "twice the area-mean gas temperature at the axis is a working central chimney; this "
       "furnace's in-burden centre-working samples have 1.8, the samples with a probe profile "
       "of the burden surface 3.1, both with a sound zone, so the ratio decides only with the "
       "centre difference"},
      {"wall_below_peak", "at most 1 (weak wall flow)", kWallAtPeakMargin, BasisKind::kJudgement,
       "1 point of CO utilisation is about the repeatability of the probe's CO and CO2 "
       "analysis (some 0.3 vol % each); a wall gas used as well as the best ring takes little "
       "gas"},
      {"wall_temp_ratio", "at most 0.8 (weak wall flow)", kCoolWallRatio, BasisKind::kJudgement,
       "a wall gas a fifth cooler than the area mean is a wall that takes little gas; this "
       "furnace's samples have 1.04 to 1.21"},
      {"wall_difference", "at least 6 (strong wall flow)", kStrongWallDifference,
       BasisKind::kJudgement,
       "the wall gas of this furnace's samples is 0.8 to 4.8 points worse used than the mean "
       "(4.8 in the W-shaped one); 6 points is a quarter above the largest of them"},
      {"wall_temp_ratio", "at least 1.3 (strong wall flow)", kHotWallRatio, BasisKind::kJudgement,
       "this furnace's samples have 1.04 to 1.21 at the wall (1.21 in the W-shaped one); 1.3 "
       "lies above the hottest of them"},
  };
}

}  // namespace

const char* BasisKindName(BasisKind kind) {
  switch (kind) {
    case BasisKind::kDesign:
      return "design";
    case BasisKind::kPublished:
      return "published";
    case BasisKind::kJudgement:
      return "judgement";
  }
  return "judgement";
}

const std::vector<Threshold>& Thresholds() {
  static const std::vector<Threshold> thresholds = MakeThresholds();
  return thresholds;
}

std::vector<const Threshold*> ThresholdsOf(const std::string& index) {
  std::vector<const Threshold*> found;
  for (const Threshold& t : Thresholds()) {
    if (t.index == index) found.push_back(&t);
  }
  return found;
}

}  // namespace cz

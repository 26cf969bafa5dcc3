#include "diagnosis/zone_shape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "diagnosis/thresholds.h"

namespace cz {
namespace {

constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

// Lower ends of the parts of the section (mm below the top of the throat), as drawn.
constexpr double kThroatBottomMm = 2295;
constexpr double kShaftBottomMm = 20595;
constexpr double kBellyBottomMm = 22595;
constexpr double kBoshBottomMm = 25464;

// The rings whose softening level is the march's own, from the axis out.
std::vector<std::size_t> UncappedRings(const Array1<bool, 8>& capped) {
  std::vector<std::size_t> rings;
  for (std::size_t k = 1; k <= 8; ++k) {
    if (!capped[k]) rings.push_back(k);
  }
  return rings;
}

// The deepest trough between a minimum in ring 1 or 2 and one further out: for each such pair
// of rings and each ring between them, how far that ring lies below the deeper of the two.
double DeepestTrough(const Array1<double, 8>& s, const std::vector<std::size_t>& rings) {
  double deepest = 0;
  for (std::size_t a = 0; a < rings.size() && rings[a] <= 2; ++a) {
    for (std::size_t t = a + 1; t < rings.size(); ++t) {
      for (std::size_t b = t + 1; b < rings.size(); ++b) {
        const double below = s[rings[t]] - std::max(s[rings[a]], s[rings[b]]);
        deepest = std::max(deepest, below);
      }
    }
  }
  return deepest;
}

ShapeClass ClassOf(const ZoneShape& z, std::size_t rings, double window_count, double layer_pair) {
  // The furnace model counts the coke layers between the axis ring's melting level and the
  // deepest softening level: a measure of the zone's height where the zone stands highest at
  // the axis (apex in ring 1 or 2) or where the levels tell no shape. A zone highest further
  // out, a V, gets its negative count from the axis ring's own thickness, not from flatness;
  // its span and legs decide.
  const bool count_measures = rings < 2 || z.apex_ring <= 2;
  if (count_measures && !(window_count >= kFlatWindowCount)) return ShapeClass::kFlat;
  if (rings < 2) return ShapeClass::kIrregular;
  if (z.span < layer_pair) return ShapeClass::kFlat;
  // A leg a layer pair below the apex makes the zone a V or an inverted V even where a second,
  // lesser minimum rises beside it: the stronger stream decides. Only without such a leg do two
  // minima with a trough between them make a W.
  const bool leg_deep = z.leg_below_apex >= layer_pair;
  if (z.apex_ring <= 2 && leg_deep) return ShapeClass::kInvertedV;
  if (z.apex_ring >= 7 && leg_deep) return ShapeClass::kV;
  if (z.trough_depth >= layer_pair) return ShapeClass::kW;
  return ShapeClass::kIrregular;
}

}  // namespace

ZoneShape ClassifyZone(const Array1<double, 8>& softening, const Array1<bool, 8>& capped,
                       double window_count, double layer_pair) {
  ZoneShape z;
  const std::vector<std::size_t> rings = UncappedRings(capped);
  z.apex_level = kNoValue;
  z.leg_below_apex = kNoValue;
  if (!rings.empty()) {
    z.apex_ring = rings.front();
    double deepest = softening[rings.front()];
    for (std::size_t k : rings) {
      if (softening[k] < softening[z.apex_ring]) z.apex_ring = k;
      deepest = std::max(deepest, softening[k]);
    }
    z.apex_level = softening[z.apex_ring];
    z.span = deepest - z.apex_level;
    // The far leg: the outermost uncapped ring for an apex near the axis, the innermost else.
    const std::size_t leg = z.apex_ring <= 4 ? rings.back() : rings.front();
    if (leg != z.apex_ring) z.leg_below_apex = softening[leg] - z.apex_level;
    z.trough_depth = DeepestTrough(softening, rings);
  }
  z.shape_class = ClassOf(z, rings.size(), window_count, layer_pair);
  return z;
}

std::string SectionAtDepth(double depth) {
  const double mm = depth * 1000.0;
  if (mm <= kThroatBottomMm) return "throat";
  if (mm <= kShaftBottomMm) return "shaft";
  if (mm <= kBellyBottomMm) return "belly";
  if (mm <= kBoshBottomMm) return "bosh";
  return "hearth";
}

}  // namespace cz

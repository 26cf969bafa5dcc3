// The zone's shape class from profiles of softening levels, with the caps that keep a ring out
// of the shape, and the part of the section at a depth.

#include "diagnosis/zone_shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace cz::testing {
namespace {

constexpr double kLayerPair = 0.9;  // m, as the reference sample's 7.2 m/h at 8 charges an hour

struct ShapeCase {
  std::string name;
  std::vector<double> softening;  // m, rings 1..8
  std::vector<int> capped_rings;
  double windows;
  ShapeClass expected;

  friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }
};

Array1<double, 8> Levels(const std::vector<double>& values) {
  Array1<double, 8> levels{};
  for (std::size_t k = 1; k <= 8; ++k) levels[k] = values[k - 1];
  return levels;
}

Array1<bool, 8> Caps(const std::vector<int>& rings) {
  Array1<bool, 8> capped{};
  for (int k : rings) capped[static_cast<std::size_t>(k)] = true;
  return capped;
}

class ShapeClassTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeClassTest, ClassOfTheProfile) {
  const ShapeCase& c = GetParam();
  const ZoneShape z =
      ClassifyZone(Levels(c.softening), Caps(c.capped_rings), c.windows, kLayerPair);
  EXPECT_EQ(ShapeClassName(z.shape_class), std::string(ShapeClassName(c.expected)))
      << "apex ring " << z.apex_ring << ", span " << z.span << ", leg " << z.leg_below_apex
      << ", trough " << z.trough_depth;
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, ShapeClassTest,
    ::testing::Values(
        // A steep inverted V that no coke window crosses is flat: the count decides first.
        ShapeCase{
            "FlatByCount", {12, 18, 23.5, 23.4, 23.4, 23.4, 23.4, 23.6}, {}, -1, ShapeClass::kFlat},
        // Windows, but the levels lie within 0.5 m, less than one layer pair.
        ShapeCase{"FlatBySpan",
                  {23.0, 23.2, 23.5, 23.4, 23.3, 23.1, 23.2, 23.4},
                  {},
                  3,
                  ShapeClass::kFlat},
        ShapeCase{"InvertedV",
                  {12, 18, 23.5, 23.4, 23.4, 23.4, 23.4, 23.6},
                  {},
                  11,
                  ShapeClass::kInvertedV},
        // The apex in ring 2 still makes an inverted V.
        ShapeCase{"InvertedVApexInRing2",
                  {14, 13, 16, 18, 20, 21, 22, 22.5},
                  {},
                  8,
                  ShapeClass::kInvertedV},
        ShapeCase{"V", {23.6, 23.4, 23.4, 23.4, 23.4, 23.5, 18, 12}, {}, 11, ShapeClass::kV},
        // A zone highest at the wall gets a negative count from the axis ring's thickness (the
        // wall-working sample: -6): no flat zone, the legs decide.
        ShapeCase{"VWithNegativeCount",
                  {17.6, 17.3, 16.9, 16.4, 15.9, 15.4, 14.9, 14.5},
                  {},
                  -6,
                  ShapeClass::kV},
        // The same count with the zone highest at the axis: no coke layer crosses it, flat.
        ShapeCase{"FlatByCountApexInRing2",
                  {14.5, 14.4, 14.9, 15.4, 15.9, 16.4, 16.9, 17.6},
                  {},
                  -6,
                  ShapeClass::kFlat},
        // Two minima (rings 1 and 8) within a layer pair of each other, a 5.8 m trough.
        ShapeCase{"W", {13.0, 14.3, 16.9, 18.9, 18.1, 16.2, 14.5, 13.7}, {}, 9, ShapeClass::kW},
        // A second minimum in ring 7, the wall a little deeper again.
        ShapeCase{"WWithSecondMinimumInside",
                  {13.0, 15.0, 19.0, 17.0, 14.0, 13.5, 13.4, 13.6},
                  {},
                  9,
                  ShapeClass::kW},
        // The wall rises, but its leg lies 4.9 m below the apex: the central stream decides.
        ShapeCase{"InvertedVWithRisingWall",
                  {11.0, 12.1, 14.5, 18.2, 20.8, 21.4, 18.8, 15.9},
                  {},
                  9,
                  ShapeClass::kInvertedV},
        // The apex half way out, nothing a layer pair below it on either side that makes a W.
        ShapeCase{"Irregular", {20, 19, 18, 15, 18, 19, 20, 21}, {}, 6, ShapeClass::kIrregular},
        // Rings 6-8 at the cap: the leg is taken at ring 5, 11.6 m below the apex.
        ShapeCase{"CappedLegsLeftOut",
                  {12, 18, 23.5, 23.5, 23.6, 24.6, 24.6, 24.6},
                  {6, 7, 8},
                  9,
                  ShapeClass::kInvertedV},
        // Only the capped wall ring would lie a layer pair below the apex: without it the
        // levels span 0.5 m, a flat zone.
        ShapeCase{"CappedLegNotUsed",
                  {12, 12.2, 12.3, 12.3, 12.4, 12.4, 12.5, 24.6},
                  {8},
                  4,
                  ShapeClass::kFlat},
        // Every ring but the axis at the reserve cap (the old flat sample): the levels tell no
        // shape, the count of -1 makes the zone flat.
        ShapeCase{"OnlyTheAxisUncappedNoWindows",
                  {21.9, 22.5, 22.5, 22.5, 22.5, 22.5, 22.5, 22.5},
                  {2, 3, 4, 5, 6, 7, 8},
                  -1,
                  ShapeClass::kFlat},
        // Every ring but one at a cap: no shape to tell.
        ShapeCase{"AllButOneCapped",
                  {12, 24.6, 24.6, 24.6, 24.6, 24.6, 24.6, 24.6},
                  {2, 3, 4, 5, 6, 7, 8},
                  2,
                  ShapeClass::kIrregular}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

TEST(ZoneShape, ApexLegAndTroughOfAW) {
  const ZoneShape z = ClassifyZone(Levels({13.0, 14.3, 16.9, 18.9, 18.1, 16.2, 14.5, 13.7}),
                                   Caps({}), 9, kLayerPair);
  EXPECT_EQ(z.apex_ring, 1u);
  EXPECT_DOUBLE_EQ(z.apex_level, 13.0);
  EXPECT_DOUBLE_EQ(z.span, 18.9 - 13.0);
  EXPECT_NEAR(z.leg_below_apex, 0.7, 1e-12);        // ring 8 less than a layer pair down
  EXPECT_NEAR(z.trough_depth, 18.9 - 13.7, 1e-12);  // ring 4 below the deeper minimum, ring 8
}

TEST(ZoneShape, TiedApexIsTheRingNearerTheAxis) {
  const ZoneShape z =
      ClassifyZone(Levels({20, 12, 12, 20, 21, 22, 23, 23}), Caps({}), 5, kLayerPair);
  EXPECT_EQ(z.apex_ring, 2u);
}

TEST(ZoneShape, SectionsAsDrawn) {
  struct Case {
    double depth;  // m
    const char* section;
  };
  for (const Case& c : {Case{1.0, "throat"}, Case{2.295, "throat"}, Case{2.3, "shaft"},
                        Case{20.595, "shaft"}, Case{21.0, "belly"}, Case{22.595, "belly"},
                        Case{23.58, "bosh"}, Case{25.464, "bosh"}, Case{25.5, "hearth"}}) {
    EXPECT_EQ(SectionAtDepth(c.depth), c.section) << c.depth << " m";
  }
}

}  // namespace
}  // namespace cz::testing

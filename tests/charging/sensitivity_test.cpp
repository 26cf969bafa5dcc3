// How strongly the falling point at 35 degrees answers each operating and design figure, each
// raised by 10 % of its default (ore, flat surface at the stockline). The DEM study of a
// rotating-chute top by Kou et al. (ISIJ International 53 (2013) 1002) found the chute angle
// most important, the stockline next, the rotation speed and the chute length least. This model
// gives the angle first and friction and rotation speed last; of the two lengths, the chute
// length moves the point more for 10 % of each (0.079 m against 0.066 m, the chute being twice
// as long as the stockline is deep), the stockline more for the same 0.1 m of each (0.044 m
// against 0.028 m). The tests hold what the model gives.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "charging/charging_simulation.h"
#include "charging_fixture.h"

namespace cz::charging {
namespace {

constexpr double kAngle = 35.0;

struct Factor {
  const char* name;
  std::function<void(Programme&, double&)> raise;  // the angle is the second argument
};

double Shift(const Factor& factor) {
  const ChargingFurnace f = TestFurnace();
  Programme p = DefaultProgramme();
  const double base = FallingRadiusOnFlatSurface(p, f, Material::kOre, kAngle);
  double angle = kAngle;
  factor.raise(p, angle);
  return std::abs(FallingRadiusOnFlatSurface(p, f, Material::kOre, angle) - base);
}

TEST(Sensitivity, ChuteAngleMovesTheFallingPointMostFrictionAndRotationLeast) {
  const Factor factors[] = {
      {"chute angle", [](Programme&, double& angle) { angle *= 1.1; }},
      {"stockline", [](Programme& p, double&) { p.stockline_m *= 1.1; }},
      {"chute length", [](Programme& p, double&) { p.chute_length_m *= 1.1; }},
      {"friction", [](Programme& p, double&) { p.ore.friction *= 1.1; }},
      {"rotation speed", [](Programme& p, double&) { p.rotation_rpm *= 1.1; }},
  };
  double shift[5];
  for (int i = 0; i < 5; ++i) shift[i] = Shift(factors[i]);
  const double angle = shift[0], stockline = shift[1], length = shift[2];
  const double friction = shift[3], rotation = shift[4];
  EXPECT_GT(angle, 3.0 * std::max(stockline, length));
  EXPECT_GT(std::min(stockline, length), 3.0 * std::max(friction, rotation));
  EXPECT_GT(friction, 0.0);
  EXPECT_GT(rotation, 0.0);
  // The model's own order of the middle two, against the published one (see above).
  EXPECT_GT(length, stockline);
}

TEST(Sensitivity, StocklineMovesTheFallingPointMoreThanTheChuteLengthForTheSameMetres) {
  const Factor stockline{"stockline", [](Programme& p, double&) { p.stockline_m += 0.1; }};
  const Factor length{"chute length", [](Programme& p, double&) { p.chute_length_m += 0.1; }};
  EXPECT_GT(Shift(stockline), 1.2 * Shift(length));
}

}  // namespace
}  // namespace cz::charging

// The upper-zone model of a ring: theta, depth, gas temperature and the inverted coefficient.
// Expected values: reference_upper_zone.py (model_values).
#include "zone/upper_zone_model.h"

#include <gtest/gtest.h>

#include <cmath>

namespace cz {
namespace {

// Stock-line gas 150 degC, burden 20 degC, ring of 6 m2.
constexpr UpperZoneRing kRing{150.0, 20.0, 6.0};

TEST(UpperZoneModel, MatchesTheReferenceValues) {
  const double theta = static_cast<double>(UpperZoneTheta(kRing, 0.9, 500.0));
  EXPECT_NEAR(theta, 0.63076923076923075, 1e-15);
  EXPECT_NEAR(static_cast<double>(UpperZoneDepth(kRing, theta, 0.9, 800.0, 12000.0)),
              11.520380079783237, 1e-12);
  EXPECT_NEAR(static_cast<double>(UpperZoneGasTemp(kRing, 0.9, 800.0, 12000.0, 4.91L)),
              358.63031022226357, 1e-11);
  EXPECT_NEAR(static_cast<double>(UpperZoneCoefficient(kRing, theta, 0.9, 12000.0, 4.91L)),
              1877.047670840446, 1e-10);
}

// The coefficient that brings the burden to t at depth y puts the burden there at depth y, and
// the gas at that depth is then P + a * (t - t0): the heat the burden took from the stock line
// down is the heat the gas gave (a is their ratio of water equivalents).
TEST(UpperZoneModel, CoefficientDepthAndGasAgree) {
  struct Case {
    double a, t, w, y;
  };
  for (const Case c : {Case{0.9, 500.0, 12000.0, 4.91}, Case{0.7, 400.0, 3000.0, 10.0},
                       Case{0.99999, 140.0, 500.0, 2.0}}) {
    SCOPED_TRACE(c.a);
    const double theta = static_cast<double>(UpperZoneTheta(kRing, c.a, c.t));
    const double k = static_cast<double>(UpperZoneCoefficient(kRing, theta, c.a, c.w, c.y));
    EXPECT_NEAR(static_cast<double>(UpperZoneDepth(kRing, theta, c.a, k, c.w)), c.y, 1e-9 * c.y);
    EXPECT_NEAR(static_cast<double>(UpperZoneGasTemp(kRing, c.a, k, c.w, c.y)),
                150.0 + c.a * (c.t - 20.0), 1e-7);
  }
}

TEST(UpperZoneModel, ThetaIsNotPositiveWhenTheBurdenCannotReachTheTemperature) {
  // theta(a, 1000) <= 0 for a <= (1000 - P) / 980.
  EXPECT_LE(UpperZoneTheta(kRing, 0.85, 1000.0), 0.0L);
  EXPECT_GT(UpperZoneTheta(kRing, 0.90, 1000.0), 0.0L);
}

// The search stops when |T - Tp| <= 0.1 or T <= Tp. The pair below differs by exactly the
// extended-precision 0.1 = 0xCCCCCCCCCCCCCCCD * 2^-67: T = 0x4CD * 2^-67 and Tp = T - 0.1, whose
// lower 11 bits are zero, so that it is a double. One unit of 2^-67 more in T is just over 0.1.
TEST(UpperZoneSearchStops, AtADifferenceOfExactlyOneTenth) {
  const double t = std::ldexp(0x4CD, -67);
  const double tp = -std::ldexp(static_cast<double>(0xCCCCCCCCCCCCC800ULL), -67);
  ASSERT_EQ(static_cast<long double>(t) - tp, 0.1L);
  EXPECT_TRUE(UpperZoneSearchStops(t, tp));
  EXPECT_FALSE(UpperZoneSearchStops(std::ldexp(0x4CE, -67), tp));
}

TEST(UpperZoneSearchStops, WhenTheTrialGasIsNotAboveTheProbe) {
  struct Case {
    double trial, probe;
    bool stops;
  };
  for (const Case c :
       {Case{600.0, 600.0, true}, Case{500.0, 600.0, true}, Case{600.09, 600.0, true},
        Case{600.11, 600.0, false}, Case{700.0, 600.0, false}}) {
    SCOPED_TRACE(c.trial);
    EXPECT_EQ(UpperZoneSearchStops(c.trial, c.probe), c.stops);
  }
}

}  // namespace
}  // namespace cz

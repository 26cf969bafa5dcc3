// The speed at the chute's tip against the closed forms of the chute equation where it has them.
#include "charging/chute_flow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace cz::charging {
namespace {

constexpr double kLength = 3.0;  // m
constexpr double kEntry = 2.5;   // m/s

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

struct ClosedFormCase {
  const char* name;
  double friction;
  double rpm;
  // v^2 at the tip, m2/s2, for angle b (radians) and w (rad/s).
  double (*speed_squared)(double b, double omega, double mu);
};

const ClosedFormCase kClosedForms[] = {
    {"no friction, no rotation", 0.0, 0.0,
     [](double b, double, double) {
       return kEntry * kEntry + 2 * kGravity * kLength * std::cos(b);
     }},
    {"friction, no rotation", 0.45, 0.0,
     [](double b, double, double mu) {
       return kEntry * kEntry + 2 * kGravity * kLength * (std::cos(b) - mu * std::sin(b));
     }},
    {"rotation, no friction", 0.0, 8.0,
     [](double b, double omega, double) {
       return kEntry * kEntry + 2 * kGravity * kLength * std::cos(b) +
              omega * omega * kLength * kLength * std::sin(b) * std::sin(b);
     }},
};

TEST(ChuteExitSpeed, MeetsTheClosedFormsAtTwentyThirtyFiveAndFiftyDegrees) {
  for (const ClosedFormCase& c : kClosedForms) {
    for (const double angle : {20.0, 35.0, 50.0}) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(angle) + " degrees");
      const ChuteInput in{angle, kLength, c.rpm, kEntry, c.friction, NormalForce::kVector};
      const double omega = 2 * std::numbers::pi * c.rpm / 60.0;
      const double expected = std::sqrt(c.speed_squared(Radians(angle), omega, c.friction));
      EXPECT_NEAR(ChuteExitSpeed(in), expected, 1e-6);
    }
  }
}

TEST(ChuteExitSpeed, CoriolisFrictionSlowsTheBurdenAndTheSumOfForcesSlowsItMore) {
  const ChuteInput no_rotation{35.0, kLength, 0.0, kEntry, 0.45, NormalForce::kVector};
  ChuteInput vector = no_rotation;
  vector.rotation_rpm = 8.0;
  ChuteInput sum = vector;
  sum.normal_force = NormalForce::kSum;
  const ChuteInput frictionless{35.0, kLength, 8.0, kEntry, 0.0, NormalForce::kVector};
  const double v_vector = ChuteExitSpeed(vector);
  EXPECT_LT(ChuteExitSpeed(sum), v_vector);
  EXPECT_LT(v_vector, ChuteExitSpeed(frictionless));
  EXPECT_GT(v_vector, ChuteExitSpeed(no_rotation) - 1.0);  // rotation's pull offsets part of it
}

struct FailureCase {
  const char* name;
  ChuteInput in;
  const char* words;
};

TEST(ChuteExitSpeed, MaterialThatStopsOrLiftsIsAnErrorNamingTheAngle) {
  const FailureCase cases[] = {
      {"friction beyond the slope",
       {62.0, kLength, 0.0, 0.0, 0.9, NormalForce::kVector},
       "at the chute angle 62.0 degrees the burden stops"},
      {"rotation lifts it",
       {45.0, 8.0, 20.0, kEntry, 0.0, NormalForce::kVector},
       "at the chute angle 45.0 degrees the burden lifts off"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      ChuteExitSpeed(c.in);
      ADD_FAILURE() << "no error";
    } catch (const ChuteError& e) {
      EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace cz::charging

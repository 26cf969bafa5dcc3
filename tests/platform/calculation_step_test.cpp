#include "platform/calculation_step.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/floating_point.h"

namespace cz {
namespace {

volatile long double zero = 0.0L;

// The failure of a division by zero made where the test stands.
std::string FailureText() {
  ClearFloatingPointFlags();
  try {
    (void)Checked(1.0L / zero);
  } catch (const FloatingPointError& error) {
    return error.what();
  }
  return "no failure";
}

TEST(CalculationStep, FailureNamesTheInnermostStepWithinItsStage) {
  EXPECT_EQ(FailureText(), kDivisionByZeroText);
  const CalculationStep stage("stage 2");
  EXPECT_EQ(FailureText(), std::string(kDivisionByZeroText) + " in stage 2");
  {
    const CalculationStep ring("the upper zone of ring", 3);
    EXPECT_EQ(FailureText(),
              std::string(kDivisionByZeroText) + " in the upper zone of ring 3 (stage 2)");
    {
      const CalculationStep inner("the search of alfa");
      EXPECT_EQ(FailureText(),
                std::string(kDivisionByZeroText) + " in the search of alfa (stage 2)");
    }
    EXPECT_EQ(CurrentCalculationStep(), " in the upper zone of ring 3 (stage 2)");
  }
  EXPECT_EQ(CurrentCalculationStep(), " in stage 2");
}

TEST(CalculationStep, StepsBelongToTheirThread) {
  const CalculationStep stage("stage 3");
  std::string elsewhere = "not run";
  std::thread([&elsewhere] { elsewhere = CurrentCalculationStep(); }).join();
  EXPECT_EQ(elsewhere, "");
  EXPECT_EQ(CurrentCalculationStep(), " in stage 3");
}

TEST(CalculationStep, StepsDeeperThanKeptStillPairUp) {
  {
    const CalculationStep s1("a"), s2("b"), s3("c"), s4("d"), s5("e"), s6("f"), s7("g"), s8("h"),
        s9("i"), s10("j");
    EXPECT_EQ(CurrentCalculationStep(), " in h (a)");
  }
  EXPECT_EQ(CurrentCalculationStep(), "");
}

}  // namespace
}  // namespace cz

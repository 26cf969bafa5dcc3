#include "platform/floating_point.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

#include "platform/floating_point_flags_kept.h"

namespace cz {
namespace {

// Values come through volatile so that the compiler cannot fold the failing operation away.
volatile long double zero = 0.0L;
volatile long double one = 1.0L;
volatile long double minus_one = -1.0L;
volatile long double huge = 1.0e300L;
volatile long double sink = 0.0L;  // where a result goes that only its flags matter of

struct FailureCase {
  const char* name;
  long double (*formula)();
  const char* text;
};

class FailingStatement : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailingStatement, RaisesItsTextAndLeavesTheTargetAsItWas) {
  ClearFloatingPointFlags();
  double target = 42.0;
  try {
    target = Checked(GetParam().formula());
    FAIL() << "no error raised";
  } catch (const FloatingPointError& error) {
    EXPECT_STREQ(error.what(), GetParam().text);
  }
  EXPECT_EQ(target, 42.0);
  // The flags are cleared with the error: the next statement is judged on its own.
  EXPECT_EQ(Checked(one + one), 2.0);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FailingStatement,
    ::testing::Values(
        FailureCase{"DivisionByZero", [] { return one / zero; }, kDivisionByZeroText},
        FailureCase{"ZeroOverZero", [] { return zero / zero; }, kInvalidOperationText},
        FailureCase{"LogOfNegative", [] { return std::log(minus_one); }, kInvalidOperationText},
        FailureCase{"SqrtOfNegative", [] { return std::sqrt(minus_one); }, kInvalidOperationText},
        FailureCase{"LongDoubleExpOverflow", [] { return std::exp(100000.0L * one); },
                    kOverflowText},
        // Fits a long double but not the stored double: the rounding overflows.
        FailureCase{"RoundingToDoubleOverflows", [] { return huge * huge; }, kOverflowText},
        FailureCase{"InfinityThenInvalid", [] { return one / zero - one / zero; },
                    kDivisionByZeroText}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FloatingPoint, UnderflowAndInexactPassSilently) {
  ClearFloatingPointFlags();
  EXPECT_EQ(Checked(std::numeric_limits<double>::min() * (one / 1.0e10L) * 1.0e-300L), 0.0);
  EXPECT_DOUBLE_EQ(Checked(one / 3.0L), 1.0 / 3.0);
}

TEST(FloatingPoint, ValuesStoredBeforeAFailingStatementStay) {
  ClearFloatingPointFlags();
  double first = 0.0, second = 0.0, third = 0.0;
  EXPECT_THROW(
      {
        first = Checked(one * 5.0L);
        second = Checked(one / zero);
        third = Checked(one * 7.0L);
      },
      FloatingPointError);
  EXPECT_EQ(first, 5.0);
  EXPECT_EQ(second, 0.0);
  EXPECT_EQ(third, 0.0);
}

// An operation that must never fail drops the flags it raised, and keeps those raised before
// it, so that a failing statement before it still fails.
TEST(FloatingPointFlagsKept, RestoresTheFlagsAsTheyWereBefore) {
  ClearFloatingPointFlags();
  {
    const FloatingPointFlagsKept kept;
    sink = one / zero;
    sink = zero / zero;
    ASSERT_NE(std::fetestexcept(FE_DIVBYZERO | FE_INVALID), 0);
  }
  EXPECT_EQ(std::fetestexcept(FE_DIVBYZERO | FE_INVALID), 0);

  sink = one / zero;
  {
    const FloatingPointFlagsKept kept;
    ClearFloatingPointFlags();
  }
  EXPECT_NE(std::fetestexcept(FE_DIVBYZERO), 0);
  ClearFloatingPointFlags();
}

}  // namespace
}  // namespace cz

#include "trend/axis_span.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace cz {
namespace {

// A step of 1, 2 or 5 times a power of ten.
bool IsNiceStep(double step) {
  const double mantissa = step / std::pow(10.0, std::floor(std::log10(step)));
  for (const double nice : {1.0, 2.0, 5.0, 10.0}) {
    if (std::fabs(mantissa - nice) < 1e-9) return true;
  }
  return false;
}

struct SpanCase {
  TrendAxis axis;
  double low;
  double high;
  double least_span;  // what the axis must show at least
};

class AxisSpanTest : public ::testing::TestWithParam<SpanCase> {};

TEST_P(AxisSpanTest, HoldsTheValuesOnNiceTicksAndNeverLessThanTheUnitsSpan) {
  const SpanCase& c = GetParam();
  const AxisSpan span = AxisSpanOf(c.axis, c.low, c.high);
  EXPECT_DOUBLE_EQ(LeastSpanOf(c.axis), c.least_span);
  EXPECT_GE(span.high - span.low, c.least_span - 1e-9);
  EXPECT_LE(span.low, c.low);
  EXPECT_GE(span.high, c.high);
  // Room on both sides: no value sits on the frame.
  EXPECT_LT(span.low, c.low);
  EXPECT_GT(span.high, c.high);
  ASSERT_GE(span.ticks, 2);
  ASSERT_LE(span.ticks, 12);
  const double step = (span.high - span.low) / (span.ticks - 1);
  EXPECT_TRUE(IsNiceStep(step)) << step;
  EXPECT_NEAR(std::remainder(span.low, step), 0, 1e-9 * step);
  if (c.axis == TrendAxis::kWindowCount) {
    EXPECT_GE(step, 1.0);
  }
  // A wide range of values is not widened much beyond its own span.
  if (c.high - c.low > 2 * c.least_span) {
    EXPECT_LT(span.high - span.low, 2 * (c.high - c.low));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Units, AxisSpanTest,
    ::testing::Values(
        // 0.16 m of levels: a metre of depth, not the panel's height for 16 cm.
        SpanCase{TrendAxis::kDepth, 12.00, 12.16, 1.0}, SpanCase{TrendAxis::kDepth, 8.0, 24.6, 1.0},
        SpanCase{TrendAxis::kHeight, 9.9, 9.9, 1.0}, SpanCase{TrendAxis::kWindowCount, 5, 6, 4.0},
        SpanCase{TrendAxis::kWindowCount, 1, 40, 4.0},
        SpanCase{TrendAxis::kWindowArea, 55.2, 55.9, 10.0},
        SpanCase{TrendAxis::kFlameTemp, 2316, 2318, 10.0},
        SpanCase{TrendAxis::kFlameTemp, 1900, 2400, 10.0},
        SpanCase{TrendAxis::kHotMetal, 4558, 4560, 200.0},
        SpanCase{TrendAxis::kHotMetal, 3000, 9000, 200.0}));

TEST(AxisSpan, QuantitiesThatCannotBeNegativeStartAtZeroAtTheLeast) {
  EXPECT_EQ(AxisSpanOf(TrendAxis::kWindowCount, 1, 1).low, 0);
  EXPECT_GE(AxisSpanOf(TrendAxis::kWindowCount, 1, 1).high, 4);
  EXPECT_EQ(AxisSpanOf(TrendAxis::kWindowArea, 0.5, 2).low, 0);
  // A depth above the throat's top, or a negative active height, is shown all the same.
  EXPECT_LT(AxisSpanOf(TrendAxis::kDepth, -0.3, 2).low, -0.3);
  EXPECT_LT(AxisSpanOf(TrendAxis::kHeight, -0.2, 12).low, -0.2);
}

TEST(AxisSpan, NoValueGivesTheLeastSpan) {
  const double none = std::numeric_limits<double>::infinity();
  for (const TrendAxis axis : {TrendAxis::kDepth, TrendAxis::kFlameTemp, TrendAxis::kHotMetal}) {
    const AxisSpan span = AxisSpanOf(axis, none, -none);
    EXPECT_TRUE(std::isfinite(span.low) && std::isfinite(span.high));
    EXPECT_GE(span.high - span.low, LeastSpanOf(axis));
    EXPECT_LE(span.high - span.low, 2 * LeastSpanOf(axis));
  }
  const AxisSpan nan = AxisSpanOf(TrendAxis::kDepth, std::nan(""), 3);
  EXPECT_TRUE(std::isfinite(nan.low) && std::isfinite(nan.high));
  const AxisSpan huge = AxisSpanOf(TrendAxis::kDepth, -1e308, 1e308);
  EXPECT_TRUE(std::isfinite(huge.low) && std::isfinite(huge.high));
}

}  // namespace
}  // namespace cz

// The calibration's marches produced on demand against the whole sequence produced at once by
// the repeated additions.
#include "zone/calibration_sequence.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

#include "zone/k2_calibration.h"

namespace cz {
namespace {

struct Marches {
  std::vector<double> k2;
  std::vector<double> start_gas_temp;
  std::int32_t first_raised;
};

// Every march up to `last` in one loop: K2 raised by 1 each march, the start gas raised by
// 1 degC at each march whose K2 is above 10000.
Marches AllAtOnce(std::int32_t last, double k2, double start) {
  Marches marches{{}, {}, last + 1};
  for (std::int32_t i = 0; i <= last; ++i) {
    if (k2 > kStartRaiseK2) {
      start = static_cast<double>(start + 1.0L);
      if (marches.first_raised > i) marches.first_raised = i;
    }
    marches.k2.push_back(k2);
    marches.start_gas_temp.push_back(start);
    k2 = static_cast<double>(k2 + 1.0L);
  }
  return marches;
}

std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// Reads the marches out of order (as a bisection does) and compares every bit.
void ExpectSameMarches(std::int32_t last, double k2, double start) {
  const Marches expected = AllAtOnce(last, k2, start);
  CalibrationSequence sequence(last, k2, start);
  EXPECT_EQ(sequence.Last(), last);
  EXPECT_EQ(sequence.FirstRaised(), expected.first_raised);
  const std::vector<std::int32_t> order{7, 0, 3, 1, last, last / 2, 2};
  for (const std::int32_t i : order) {
    if (i > last) continue;
    EXPECT_EQ(Bits(sequence.K2(i)), Bits(expected.k2[i])) << "march " << i;
    EXPECT_EQ(Bits(sequence.StartGasTemp(i)), Bits(expected.start_gas_temp[i])) << "march " << i;
  }
  sequence.ProduceAll();
  for (std::int32_t i = 0; i <= last; ++i) {
    ASSERT_EQ(Bits(sequence.K2(i)), Bits(expected.k2[i])) << "march " << i;
    ASSERT_EQ(Bits(sequence.StartGasTemp(i)), Bits(expected.start_gas_temp[i])) << "march " << i;
  }
}

TEST(CalibrationSequence, BelowTheRaiseNoStartIsRaised) {
  ExpectSameMarches(50, 812.37, 905.5);
  EXPECT_EQ(CalibrationSequence(50, 812.37, 905.5).FirstRaised(), 51);
}

TEST(CalibrationSequence, AcrossTheRaiseTheStartRisesFromThere) {
  ExpectSameMarches(40, 9987.3, 905.5);
  CalibrationSequence sequence(40, 9987.3, 905.5);
  EXPECT_EQ(sequence.FirstRaised(), 13);  // 9987.3 + 13 is the first above 10000
  EXPECT_EQ(sequence.StartGasTemp(12), 905.5);
  EXPECT_EQ(sequence.StartGasTemp(13), 906.5);
}

TEST(CalibrationSequence, AboveTheRaiseEveryStartIsRaised) {
  ExpectSameMarches(30, 12000.25, 880.0);
  EXPECT_EQ(CalibrationSequence(30, 12000.25, 880.0).FirstRaised(), 0);
}

// Sums rounded where the exponent grows (8192) and a K2 whose additions are inexact.
TEST(CalibrationSequence, RoundedAdditionsAsTheLoopRoundsThem) {
  ExpectSameMarches(2000, 8191.0000000000001, 1000.1);
  ExpectSameMarches(300, 0.1, 1000.1);
  ExpectSameMarches(20000, 123.456789, 950.0);
}

// The first raised march is found by making many additions at once where they are exact; it
// must be the march the additions one by one reach, across the powers of two, below 1 (where
// sums round), at 10000 itself, for a restart limit that ends the additions early, and for
// estimates that are no number; and so must the marches' K2 and start gas temperatures.
TEST(CalibrationSequence, FirstRaisedAsTheAdditionsOneByOneFindIt) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double k2;
    std::int32_t last;
  };
  const Case cases[] = {
      {1.0, 20000},
      {1.5, 20000},
      {0.999999999999, 20000},
      {1e-300, 20000},
      {0.1, 20000},
      {-5.25, 20000},
      {-1e-17, 20000},
      {-0.3, 20000},
      {2047.9999999999998, 20000},
      {4095.0000000000005, 20000},
      {8191.7, 20000},
      {8192.0, 20000},
      {9999.999999999998, 20000},
      {10000.0, 20000},
      {10000.000000000002, 20000},
      {123.456789, 20000},
      {123.456789, 5000},
      {123.456789, 0},
      {9876.5, 123},
      {9876.5, 124},
      {9876.5, 122},
      {-19990.5, 20000},
      {nan, 20000},
      {inf, 20000},
      {-inf, 20000},
      {3.0000000000000004, 9996},
      // Sums that round at each power of two on the way: made at once past one, they would
      // round once and end a march away.
      {2.000000000000997, 20000},
      {1.0000000000012115, 20000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "K2 " << c.k2 << ", last march " << c.last);
    const Marches expected = AllAtOnce(c.last, c.k2, 900.0);
    EXPECT_EQ(CalibrationSequence(c.last, c.k2, 900.0).FirstRaised(), expected.first_raised);
    // The marches themselves, produced with the same additions at once.
    ExpectSameMarches(c.last, c.k2, 900.0);
  }
}

TEST(CalibrationSequence, NoMarchAllowed) {
  CalibrationSequence sequence;
  EXPECT_EQ(sequence.Last(), -1);
  EXPECT_EQ(sequence.FirstRaised(), 0);
}

}  // namespace
}  // namespace cz

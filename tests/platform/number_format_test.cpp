#include "platform/number_format.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace cz {
namespace {

const NumberFormat kPoint{'.', ','};
const NumberFormat kComma{',', '.'};
const NumberFormat kCommaAndBlank{',', ' '};

struct FormatCase {
  double value;
  int precision;
  int decimals;
  const char* text;
};

// Expected texts from the results-text examples and, for the others, from
// reference_number_format.py (the exact binary value rounded with Python's Decimal).
const FormatCase kFixedCases[] = {
    // The examples of the results text.
    {180123.6, 6, 0, "180124"},
    {123.456, 4, 2, "123.50"},
    {24.6, 6, 2, "24.60"},
    // Halves away from zero, on the exact binary value: 0.125, 0.375, 2.5 are exact halves;
    // 2.675 is 2.67499999999999982..., 1.005 is 1.00499999999999989...
    {0.125, 4, 2, "0.13"},
    {0.375, 6, 2, "0.38"},
    {2.5, 6, 0, "3"},
    {-2.5, 6, 0, "-3"},
    {0.5, 6, 0, "1"},
    {1.5, 6, 0, "2"},
    {2.675, 6, 2, "2.67"},
    {1.005, 6, 2, "1.00"},
    // Negatives; a negative value that rounds to zero loses its sign.
    {-1234.5, 6, 1, "-1234.5"},
    {-0.005, 6, 2, "-0.01"},
    {-0.004, 6, 2, "0.00"},
    {-0.0, 6, 2, "0.00"},
    {0.0, 6, 0, "0"},
    // Small values: rounding up into the last decimal, or down to zero.
    {0.006, 6, 2, "0.01"},
    {0.0004, 6, 2, "0.00"},
    {5e-324, 6, 2, "0.00"},
    // Significant digits run out before the decimals: zeros are appended.
    {0.012345, 4, 6, "0.012350"},
    {9.9996, 4, 6, "10.000000"},
    {123456.7, 6, 2, "123457.00"},
    {999999.4, 6, 0, "999999"},
    // Integer part longer than P digits (also after rounding): scientific notation.
    {999999.6, 6, 0, "1.00000E+06"},
    {1e6, 6, 2, "1.00000E+06"},
    {12345.6, 4, 2, "1.235E+04"},
    {-12345.6, 4, 2, "-1.235E+04"},
    {1e300, 6, 2, "1.00000E+300"},
    {std::numeric_limits<double>::max(), 6, 0, "1.79769E+308"},
};

TEST(FormatFixed, RoundsTheExactValueToPDigitsAndDDecimals) {
  for (const FormatCase& c : kFixedCases) {
    SCOPED_TRACE(::testing::Message()
                 << c.value << " fixed(" << c.precision << ", " << c.decimals << ")");
    EXPECT_EQ(FormatFixed(c.value, c.precision, c.decimals, kPoint), c.text);
  }
}

TEST(FormatFixed, NeverGroupsThousands) {
  EXPECT_EQ(FormatFixed(1234567.891, 10, 2, kPoint), "1234567.89");
}

TEST(FormatFixed, WritesTheRegionalDecimalSeparator) {
  EXPECT_EQ(FormatFixed(24.6, 6, 2, kComma), "24,60");
  EXPECT_EQ(FormatFixed(-0.005, 6, 2, kComma), "-0,01");
  EXPECT_EQ(FormatFixed(12345.6, 4, 2, kComma), "1,235E+04");
  EXPECT_EQ(FormatFixed(180123.6, 6, 0, kComma), "180124");  // no separator without decimals
}

TEST(FormatFixed, WritesNonFiniteValuesAsWords) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(FormatFixed(std::numeric_limits<double>::quiet_NaN(), 6, 2, kPoint), "NAN");
  EXPECT_EQ(FormatFixed(-std::numeric_limits<double>::quiet_NaN(), 6, 2, kPoint), "NAN");
  EXPECT_EQ(FormatFixed(inf, 6, 2, kPoint), "INF");
  EXPECT_EQ(FormatFixed(-inf, 6, 2, kPoint), "-INF");
  EXPECT_EQ(FormatGrouped(-inf, 6, 2, kPoint), "-INF");
}

struct GroupedCase {
  double value;
  int precision;
  int decimals;
  NumberFormat format;
  const char* text;
};

const GroupedCase kGroupedCases[] = {
    {1234567.891, 10, 2, kPoint, "1,234,567.89"},
    {1234567.891, 10, 2, kComma, "1.234.567,89"},
    {1234567.891, 10, 2, kCommaAndBlank, "1 234 567,89"},
    {999.5, 6, 0, kPoint, "1,000"},  // the carry makes a fourth digit and a group
    {-1234.5, 6, 0, kCommaAndBlank, "-1 235"},
    {123456.0, 6, 0, kPoint, "123,456"},
    // Below 1000 grouped is fixed.
    {18.5, 4, 2, kPoint, "18.50"},
    {18.5, 4, 2, kComma, "18,50"},
    {999.4, 6, 0, kPoint, "999"},
    // The scientific fallback is not grouped.
    {12345.6, 4, 2, kPoint, "1.235E+04"},
};

TEST(FormatGrouped, SeparatesGroupsOfThreeIntegerDigits) {
  for (const GroupedCase& c : kGroupedCases) {
    SCOPED_TRACE(::testing::Message()
                 << c.value << " grouped(" << c.precision << ", " << c.decimals << ") with '"
                 << c.format.decimal_separator << "' and '" << c.format.thousands_separator << "'");
    EXPECT_EQ(FormatGrouped(c.value, c.precision, c.decimals, c.format), c.text);
  }
}

}  // namespace
}  // namespace cz

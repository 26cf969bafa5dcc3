#include "data/decimal_number.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

namespace cz {
namespace {

struct Accepted {
  const char* token;
  double value;
};

TEST(ParseDecimalNumber, AcceptsPlainDecimals) {
  const Accepted cases[] = {
      {"5", 5.0},         {"-5", -5.0},       {"+5", 5.0},       {"007", 7.0},
      {"5.", 5.0},        {".5", 0.5},        {"-.5", -0.5},     {"+.25", 0.25},
      {"1500", 1500.0},   {"57.3", 57.3},     {"1.5e3", 1500.0}, {"1.5E+3", 1500.0},
      {"2e-4", 0.0002},   {"-2.5E-1", -0.25}, {"0", 0.0},        {"45235.34375", 45235.34375},
      {"1e308", 1e308},   {"4e-320", 4e-320},  // a subnormal stays what it is
      {"1e-400", 0.0},    {"-1e-400", -0.0},   // below the smallest double: zero
      {"0.000e999", 0.0},
  };
  for (const Accepted& c : cases) {
    SCOPED_TRACE(c.token);
    const auto value = ParseDecimalNumber(c.token);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, c.value);
    EXPECT_EQ(std::signbit(*value), std::signbit(c.value));
  }
}

TEST(ParseDecimalNumber, RejectsEverythingElse) {
  const char* const cases[] = {
      "",
      "-",
      "+",
      ".",
      "-.",
      "+.",
      "e5",
      ".e5",
      "1e",
      "1e+",
      "1e-",
      "1E5.5",
      "1.2.3",
      "1,5",
      "1 5",
      "--1",
      "+-1",
      "0x10",
      "$10",
      "1d5",
      "1_000",
      "12a",
      "a12",
      "nan",
      "NaN",
      "inf",
      "-inf",
      "Infinity",
      "1e400",
      "-1e400",
      "1e99999999999999999999",
      "1.7977e308",
      "\xd9\xa1",  // an Arabic-Indic digit one
  };
  for (const char* token : cases) {
    SCOPED_TRACE(token);
    EXPECT_FALSE(ParseDecimalNumber(token).has_value());
  }
}

TEST(ParseDecimalNumber, UsesThePointWhateverTheRegionalSettings) {
  // A locale with the comma as separator, where one is installed.
  const char* const with_comma[] = {"de_DE.UTF-8", "pl_PL.UTF-8", "fr_FR.UTF-8"};
  const char* chosen = nullptr;
  for (const char* name : with_comma) {
    if (std::setlocale(LC_NUMERIC, name) != nullptr) {
      chosen = name;
      break;
    }
  }
  if (chosen == nullptr) GTEST_SKIP() << "no locale with a decimal comma installed";
  const auto point = ParseDecimalNumber("1.5");
  const auto comma = ParseDecimalNumber("1,5");
  std::setlocale(LC_NUMERIC, "C");
  ASSERT_TRUE(point.has_value());
  EXPECT_EQ(*point, 1.5);
  EXPECT_FALSE(comma.has_value());
}

}  // namespace
}  // namespace cz

#pragma once
// Numbers as the results text writes them.

#include <string>

namespace cz {

// Separators of the regional settings.
struct NumberFormat {
  char decimal_separator = '.';
  char thousands_separator = ',';
};

// fixed(P, D): rounded to at most P significant digits and at most D decimals, halves away
// from zero on the exact binary value, written with exactly D decimals; scientific notation
// when the integer part has more than P digits.
std::string FormatFixed(double value, int precision, int decimals, const NumberFormat& format);

// grouped(P, D): fixed(P, D) with thousands separators in the integer part.
std::string FormatGrouped(double value, int precision, int decimals, const NumberFormat& format);

}  // namespace cz

#pragma once
// Figures in the charging simulation's messages: fixed decimals, a decimal point, the unit.

#include <string>

namespace cz::charging {

// "35.0 degrees"
std::string DegreesText(double degrees);
// "1.234 m"
std::string MetresText(double metres);
// The value with `decimals` decimals and a decimal point, whatever the locale.
std::string Fixed(double value, int decimals);

}  // namespace cz::charging

#pragma once
// The numbers of the furnace data file, written as plain decimals.

#include <optional>
#include <string_view>

namespace cz {

// Reads one data-file token as a decimal number:
//
//   [+|-] digits [. digits] [(E|e) [+|-] digits]
//
// where the mantissa needs at least one digit, before or after the point: "5", "-5", "+5",
// "5.", ".5", "-.5", "1.5e3", "2E-4" are numbers; "-", ".", "e5", "1e", "1e+", "1,5", "0x10",
// "nan", "inf" are not. The point is the decimal separator whatever the regional settings.
// A number too large for a double is not accepted either; one too small for it becomes zero
// (or the nearest subnormal), as the conversion of a tiny measured value should.
// Returns nullopt for anything that is not accepted.
std::optional<double> ParseDecimalNumber(std::string_view token);

}  // namespace cz

#pragma once
// Date-times held as reals: days since 30 December 1899 00:00, the time of day as the fraction.

#include <array>
#include <chrono>
#include <string>

namespace cz {

// The date-time of a system clock instant, in local time.
double ToDateTime(std::chrono::system_clock::time_point instant);

// What FormatDateTime writes for a value outside the calendar of years 1 to 9999 (before
// 1 January 0001 00:00 or from 1 January 10000 00:00 on), and for a value that is no number.
inline constexpr const char* kDateOutOfRangeText = "(date out of range)";

// "hh:mm dd mmmm yyyy": hours and minutes, two-digit day, full month name, four-digit year.
// The whole part counts the days, the fraction is the time of day whatever the sign of the
// value (-1.25 is 29 December 1899 06:00); the time is rounded to the millisecond.
std::string FormatDateTime(double date_time, const std::array<std::string, 12>& month_names);

}  // namespace cz

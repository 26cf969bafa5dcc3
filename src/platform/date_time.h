#pragma once
// Date-times held as reals: days since 30 December 1899 00:00, the time of day as the fraction.

#include <array>
#include <chrono>
#include <string>

namespace cz {

// The date-time of a system clock instant, in local time.
double ToDateTime(std::chrono::system_clock::time_point instant);

// "hh:mm dd mmmm yyyy": hours and minutes, two-digit day, full month name, four-digit year.
std::string FormatDateTime(double date_time, const std::array<std::string, 12>& month_names);

}  // namespace cz

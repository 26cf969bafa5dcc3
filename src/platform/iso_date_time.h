#pragma once
// Data dates as a table wants them.

#include <string>

namespace cz {

// "yyyy-mm-dd hh:mm" of a date-time held as a real (days since 1899-12-30, the time of day as
// the fraction), by the same calendar and rounding as the window title; empty for a value
// outside the years 1 to 9999 or no number.
std::string FormatIsoDateTime(double date_time);

// The same date-time in ISO 8601 form, "yyyy-mm-ddThh:mm" (local time, as read from the file);
// empty where FormatIsoDateTime is.
std::string FormatIso8601DateTime(double date_time);

}  // namespace cz

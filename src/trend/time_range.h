#pragma once
// The spans of time the trend can be set to show: the last day, week or month of the archive's
// data (up to its latest date) or all of it.

namespace cz {

enum class TimeRange { kAll, kLastDay, kLastWeek, kLastMonth };

// The name in the time-range box: "All", "Last day", ...
const char* TimeRangeName(TimeRange range);

// The days a range shows up to the latest date; 0 for all of them.
double LengthInDays(TimeRange range);

}  // namespace cz

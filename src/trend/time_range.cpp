#include "trend/time_range.h"

namespace cz {

double LengthInDays(TimeRange range) {
  switch (range) {
    case TimeRange::kLastDay:
      return 1;
    case TimeRange::kLastWeek:
      return 7;
    case TimeRange::kLastMonth:
      return 30;
    case TimeRange::kAll:
      break;
  }
  return 0;
}

const char* TimeRangeName(TimeRange range) {
  switch (range) {
    case TimeRange::kAll:
      return "All";
    case TimeRange::kLastDay:
      return "Last day";
    case TimeRange::kLastWeek:
      return "Last week";
    case TimeRange::kLastMonth:
      return "Last month (30 days)";
  }
  return "";
}

}  // namespace cz

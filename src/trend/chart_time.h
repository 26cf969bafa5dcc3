#pragma once
// The data dates (days since 1899-12-30, local time) on the chart's time axis (milliseconds
// since 1970). The local-time conversion is what costs: a clock converts each day's offset
// once and reuses it for every time of that day.

#include <cstdint>
#include <unordered_map>

#include <QtGlobal>

namespace cz {

// Days since 1899-12-30 (local time, as the data dates) as the chart's milliseconds since 1970.
qreal ChartTimeOf(double days);

class ChartClock {
 public:
  // ChartTimeOf(days), the same number.
  qreal TimeOf(double days);

 private:
  // The offset of local time from the plain count of milliseconds, the same over the whole
  // day; none for a day in which the offset changes.
  struct DayOffset {
    bool whole_day = false;
    qreal offset = 0;
  };
  std::unordered_map<std::int64_t, DayOffset> days_;
};

}  // namespace cz

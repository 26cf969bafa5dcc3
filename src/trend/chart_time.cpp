#include "trend/chart_time.h"

#include <algorithm>
#include <cmath>

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace cz {
namespace {

constexpr double kMillisecondsPerDay = 86400000.0;

// The milliseconds of the day within it, as the chart counts them.
int MillisecondsOfDay(double days, double whole_days) {
  return std::min(static_cast<int>(std::lround((days - whole_days) * kMillisecondsPerDay)),
                  86399999);
}

// Days since 1899-12-30 counted as milliseconds since 1970, without any time zone.
qreal PlainTimeOf(double whole_days, int milliseconds) {
  return static_cast<qreal>((whole_days - 25569.0) * kMillisecondsPerDay + milliseconds);
}

// The local time `milliseconds` into the day as milliseconds since 1970.
qreal LocalTimeOf(double whole_days, int milliseconds) {
  const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(whole_days));
  const QDateTime local(date, QTime(0, 0).addMSecs(milliseconds));
  return static_cast<qreal>(local.toMSecsSinceEpoch());
}

}  // namespace

qreal ChartTimeOf(double days) {
  const double whole_days = std::floor(days);
  return LocalTimeOf(whole_days, MillisecondsOfDay(days, whole_days));
}

qreal ChartClock::TimeOf(double days) {
  const double whole_days = std::floor(days);
  const int milliseconds = MillisecondsOfDay(days, whole_days);
  if (!(std::fabs(whole_days) < 1e7)) return ChartTimeOf(days);
  const auto key = static_cast<std::int64_t>(whole_days);
  auto found = days_.find(key);
  if (found == days_.end()) {
    constexpr int kLastMillisecond = 86399999;
    const qreal start = LocalTimeOf(whole_days, 0) - PlainTimeOf(whole_days, 0);
    const qreal end =
        LocalTimeOf(whole_days, kLastMillisecond) - PlainTimeOf(whole_days, kLastMillisecond);
    found = days_.emplace(key, DayOffset{start == end, start}).first;
  }
  if (!found->second.whole_day) return ChartTimeOf(days);
  return PlainTimeOf(whole_days, milliseconds) + found->second.offset;
}

}  // namespace cz

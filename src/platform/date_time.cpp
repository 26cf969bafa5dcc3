#include "platform/date_time.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>

namespace cz {
namespace {

constexpr std::int64_t kUnixEpochDay = 25569;  // 1 January 1970 in days since 1899-12-30
constexpr std::int64_t kFirstDay = -693593;    // 1 January 0001
constexpr std::int64_t kLastDay = 2958465;     // 31 December 9999
constexpr std::int64_t kMillisecondsPerDay = 86'400'000;
constexpr double kSecondsPerDay = 86'400.0;

// Days since 1899-12-30 of a date of the proleptic Gregorian calendar.
std::int64_t DayNumber(int year, unsigned month, unsigned day) {
  using namespace std::chrono;
  const sys_days date{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
  return date.time_since_epoch().count() + kUnixEpochDay;
}

}  // namespace

double ToDateTime(std::chrono::system_clock::time_point instant) {
  using namespace std::chrono;
  const auto whole_seconds = floor<seconds>(instant);
  const double second_fraction = duration<double>(instant - whole_seconds).count();  // [0, 1)
  const std::time_t time = static_cast<std::time_t>(whole_seconds.time_since_epoch().count());
  std::tm local{};
  if (localtime_r(&time, &local) == nullptr) {
    // Beyond what the time zone rules cover: the universal time instead.
    const auto day = floor<days>(instant);
    return static_cast<double>(day.time_since_epoch().count() + kUnixEpochDay) +
           duration<double>(instant - day).count() / kSecondsPerDay;
  }
  const int second = local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second stays in its minute
  const double seconds_of_day = local.tm_hour * 3600.0 + local.tm_min * 60.0 + second;
  return static_cast<double>(DayNumber(local.tm_year + 1900,
                                       static_cast<unsigned>(local.tm_mon + 1),
                                       static_cast<unsigned>(local.tm_mday))) +
         (seconds_of_day + second_fraction) / kSecondsPerDay;
}

std::string FormatDateTime(double date_time, const std::array<std::string, 12>& month_names) {
  // Also false for a NaN; the bounds keep the conversions below within their types.
  if (!(date_time > static_cast<double>(kFirstDay - 1) &&
        date_time < static_cast<double>(kLastDay + 1))) {
    return kDateOutOfRangeText;
  }
  const double whole_days = std::trunc(date_time);
  std::int64_t day = static_cast<std::int64_t>(whole_days);
  // The fraction is exact; the time of day is rounded to the millisecond.
  std::int64_t milliseconds = std::llround(std::fabs(date_time - whole_days) * kMillisecondsPerDay);
  if (milliseconds >= kMillisecondsPerDay) {  // rounded up to midnight: the next calendar day
    milliseconds -= kMillisecondsPerDay;
    ++day;
  }
  if (day < kFirstDay || day > kLastDay) return kDateOutOfRangeText;

  using namespace std::chrono;
  const year_month_day date{sys_days{days{day - kUnixEpochDay}}};
  const int minutes_of_day = static_cast<int>(milliseconds / 60'000);
  char clock[48];
  std::snprintf(clock, sizeof clock, "%02d:%02d %02u ", minutes_of_day / 60, minutes_of_day % 60,
                static_cast<unsigned>(date.day()));
  char year[16];
  std::snprintf(year, sizeof year, " %04d", static_cast<int>(date.year()));
  return clock + month_names[static_cast<unsigned>(date.month()) - 1] + year;
}

}  // namespace cz

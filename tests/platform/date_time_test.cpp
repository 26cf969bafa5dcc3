#include "platform/date_time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

namespace cz {
namespace {

const std::array<std::string, 12> kEnglishMonths = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

struct DateCase {
  double value;
  const char* text;
};

// Expected texts worked out with Python's datetime from 1899-12-30 plus the whole days and
// the time of day |fraction| rounded to the millisecond.
class FormattedDate : public ::testing::TestWithParam<DateCase> {};

TEST_P(FormattedDate, ReadsHoursMinutesDayMonthYear) {
  EXPECT_EQ(FormatDateTime(GetParam().value, kEnglishMonths), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Calendar, FormattedDate,
                         ::testing::Values(DateCase{45235.34375, "08:15 05 November 2023"},
                                           DateCase{0.0, "00:00 30 December 1899"},
                                           DateCase{0.5, "12:00 30 December 1899"},
                                           DateCase{1.0, "00:00 31 December 1899"},
                                           DateCase{2.0, "00:00 01 January 1900"},
                                           // 1900 is no leap year, 2000 is one.
                                           DateCase{60.0, "00:00 28 February 1900"},
                                           DateCase{61.0, "00:00 01 March 1900"},
                                           DateCase{36585.0, "00:00 29 February 2000"},
                                           // Negative: the whole part counts the days back, the
                                           // fraction is the time of that day whatever its sign.
                                           DateCase{-0.5, "12:00 30 December 1899"},
                                           DateCase{-1.25, "06:00 29 December 1899"},
                                           DateCase{-1.75, "18:00 29 December 1899"},
                                           // Minutes are cut, not rounded; a time that rounds to
                                           // midnight is the next day's.
                                           DateCase{2958465.999, "23:58 31 December 9999"},
                                           DateCase{45235.999999999, "00:00 06 November 2023"},
                                           // The ends of the calendar.
                                           DateCase{-693593.0, "00:00 01 January 0001"},
                                           DateCase{-693593.5, "12:00 01 January 0001"}));

TEST(FormatDateTime, ValuesOutsideYearsOneTo9999AreSaidToBeOutOfRange) {
  const double cases[] = {-693594.0,
                          2958466.0,
                          2958465.999999995,  // rounds to midnight of 1 January 10000
                          1e300,
                          -1e300,
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN()};
  for (const double value : cases) {
    SCOPED_TRACE(value);
    EXPECT_STREQ(FormatDateTime(value, kEnglishMonths).c_str(), kDateOutOfRangeText);
  }
}

TEST(FormatDateTime, TakesTheMonthNamesOfTheRegionalSettings) {
  std::array<std::string, 12> polish = {"styczeń",  "luty",        "marzec",   "kwiecień",
                                        "maj",      "czerwiec",    "lipiec",   "sierpień",
                                        "wrzesień", "październik", "listopad", "grudzień"};
  EXPECT_EQ(FormatDateTime(45235.34375, polish), "08:15 05 listopad 2023");
}

// Sets the process's time zone for one test and restores it.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) saved_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~TimeZone() {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> saved_;
};

std::chrono::system_clock::time_point UnixSeconds(long long seconds) {
  return std::chrono::system_clock::time_point{std::chrono::seconds{seconds}};
}

TEST(ToDateTime, CountsDaysSince1899InLocalTime) {
  using std::chrono::milliseconds;
  // 1699172100 s after 1970-01-01 00:00 UTC is 2023-11-05 08:15 UTC: 19666.34375 days, and
  // 1970-01-01 is day 25569.
  const auto instant = UnixSeconds(1699172100);
  {
    TimeZone utc("UTC0");
    EXPECT_DOUBLE_EQ(ToDateTime(instant), 45235.34375);
    EXPECT_DOUBLE_EQ(ToDateTime(instant + milliseconds(500)), 45235.34375 + 0.5 / 86400.0);
    EXPECT_DOUBLE_EQ(ToDateTime(UnixSeconds(-25569LL * 86400)), 0.0);
    // A quarter second before 1970: 23:59:59.75 of 31 December 1969.
    EXPECT_DOUBLE_EQ(ToDateTime(UnixSeconds(0) - milliseconds(250)), 25568.0 + 86399.75 / 86400.0);
  }
  {
    TimeZone two_hours_east("XYZ-2");  // local time is UTC + 2 h
    EXPECT_DOUBLE_EQ(ToDateTime(instant), 45235.34375 + 2.0 / 24.0);
  }
}

TEST(ToDateTime, RoundTripsThroughTheTitleFormat) {
  TimeZone utc("UTC0");
  // 2020-12-02 23:59:30 UTC.
  EXPECT_EQ(FormatDateTime(ToDateTime(UnixSeconds(1606953570)), kEnglishMonths),
            "23:59 02 December 2020");
}

}  // namespace
}  // namespace cz

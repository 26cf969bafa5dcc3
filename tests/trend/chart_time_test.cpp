#include "trend/chart_time.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace cz {
namespace {

// The clock gives what the conversion of each date gives, over days with a change of the
// clocks in them too.
TEST(ChartClock, GivesTheTimeOfEachDateAsItsOwnConversion) {
  for (const char* zone : {"UTC", "Europe/Warsaw", "America/St_Johns", "Australia/Lord_Howe"}) {
    setenv("TZ", zone, 1);
    tzset();
    ChartClock clock;
    // Hourly over two years, and a few odd minutes.
    for (double days = 45000; days < 45730; days += 1.0 / 24 + (days < 45010 ? 1e-5 : 0)) {
      ASSERT_EQ(clock.TimeOf(days), ChartTimeOf(days)) << zone << " " << days;
    }
  }
  unsetenv("TZ");
  tzset();
}

}  // namespace
}  // namespace cz

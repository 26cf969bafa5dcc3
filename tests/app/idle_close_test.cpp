// The idle close: a day after start-up or after the last confirmed file choice.

#include <QTimer>

#include "main_window_fixture.h"

namespace cz::testing {
namespace {

constexpr double kMinute = 1.0 / 1440.0;
constexpr double kSecond = 1.0 / 86400.0;

struct IdleCase {
  const char* name;
  double load_after;  // days after start-up of a confirmed load; negative: none
  double check_at;    // days after start-up of the timer's check
  bool still_open;
};

class IdleCloseTest : public MainWindowTest, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(IdleCloseTest, ClosesTheWindowOnlyADayAfterTheLastLoad) {
  Start();
  const double started = now_;
  if (GetParam().load_after >= 0.0) {
    now_ = started + GetParam().load_after;
    Load(SampleVariant("2023-11-05.pzd", {}));
    ASSERT_EQ(desktop_.Describe(), "no boxes");
  }

  now_ = started + GetParam().check_at;
  form1().Timer1Timer();

  EXPECT_EQ(form1().isVisible(), GetParam().still_open);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IdleCloseTest,
    ::testing::Values(IdleCase{"OneMinuteShortOfADay", -1.0, 1.0 - kMinute, true},
                      IdleCase{"ADayAndASecond", -1.0, 1.0 + kSecond, false},
                      IdleCase{"ALoadPutsItOff", 0.75, 1.0 + kSecond, true},
                      IdleCase{"ADayAfterTheLoad", 0.75, 1.75 + kSecond, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, TheIdleTimerTicksOnceASecondFromStartUp) {
  Start();
  EXPECT_TRUE(form1().Timer1->isActive());
  EXPECT_EQ(form1().Timer1->interval(), 1000);
}

TEST_F(MainWindowTest, ACancelledDialogDoesNotPutTheIdleCloseOff) {
  Start();
  const double started = now_;
  now_ = started + 0.75;
  form1().Wczytaj1Click();  // cancelled

  now_ = started + 1.0 + kSecond;
  form1().Timer1Timer();

  EXPECT_FALSE(form1().isVisible());
}

}  // namespace
}  // namespace cz::testing

// The warnings about figures that cannot be trusted as they stand: point balances far from the
// furnace's, a negative direct-reduction factor, reserve-zone levels at their cap. Their texts,
// their bounds (strict, quiet on values that are not numbers) and the points they name.

#include "run/doubtful_figures.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "data/calc_state.h"
#include "platform/errors.h"
#include "support/recording_ui.h"
#include "support/recording_view.h"
#include "support/warning_texts.h"

namespace cz::testing {
namespace {

const std::string kWarning = std::string("warning ") + kWarningTitle + ": ";
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(DoubtfulFigureTexts, AreTheSystemsOwn) {
  EXPECT_EQ(PointHotMetalText(1, 49.2449),
            "Punkt sondy 1: produkcja surówki 49.24 razy średnia pieca; dane z sondy budzą "
            "wątpliwości, ale obliczenia są kontynuowane.");
  EXPECT_EQ(PointHotMetalText(8, 0.3),
            "Punkt sondy 8: produkcja surówki 0.30 razy średnia pieca; dane z sondy budzą "
            "wątpliwości, ale obliczenia są kontynuowane.");
  EXPECT_EQ(NegativeDirectReductionText(-2.4249),
            "Współczynnik redukcji bezpośredniej jest ujemny (-2.42); dane z sondy budzą "
            "wątpliwości, ale obliczenia są kontynuowane.");
  EXPECT_EQ(CappedReserveZoneText({3, 4, 5, 6, 7, 8}), kCappedRings3To8);
  EXPECT_EQ(CappedReserveZoneText({8}),
            "Poziom strefy rezerwowej na granicy 21.6 m (pierścienie: 8); dolna część strefy "
            "kohezji tych pierścieni wynika z tej granicy, nie z pomiaru.");
}

// Two decimals rounded as printf's %.2f rounds them (the exact binary value, ties to even).
TEST(DoubtfulFigureTexts, NumbersAreRoundedAsPrintfRoundsThem) {
  const double values[] = {2.005, 2.015, 2.125, 0.499, 12.655, -0.005, -0.015, 1e6 + 0.125};
  for (const double value : values) {
    SCOPED_TRACE(value);
    char expected[64];
    std::snprintf(expected, sizeof expected, "%.2f", value);
    EXPECT_EQ(NegativeDirectReductionText(value),
              std::string("Współczynnik redukcji bezpośredniej jest ujemny (") + expected +
                  "); dane z sondy budzą wątpliwości, ale obliczenia są kontynuowane.");
  }
}

// A point even where the regional settings write numbers with a comma.
TEST(DoubtfulFigureTexts, NumbersHaveAPointWhateverTheRegionalSettings) {
  const char* const previous = std::setlocale(LC_NUMERIC, nullptr);
  const std::string restore = previous != nullptr ? previous : "C";
  if (std::setlocale(LC_NUMERIC, "pl_PL.UTF-8") == nullptr &&
      std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) {
    GTEST_SKIP() << "no locale with a decimal comma installed";
  }
  const std::string text = PointHotMetalText(2, 2.5);
  std::setlocale(LC_NUMERIC, restore.c_str());
  EXPECT_EQ(text,
            "Punkt sondy 2: produkcja surówki 2.50 razy średnia pieca; dane z sondy budzą "
            "wątpliwości, ale obliczenia są kontynuowane.");
}

class PointBalanceWarningTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetState();
    std::feclearexcept(FE_ALL_EXCEPT);
    // 0.5 t of hot metal per 1000 m3 of blast: 500 kg per 1000 m3 is the furnace's, and every
    // ratio below is exact.
    state().hot_metal_per_blast = 0.5;
    for (std::size_t k = 1; k <= 8; ++k) state().point_hot_metal[k] = 500.0;
    state().direct_reduction_factor = 0.33;
  }
  void TearDown() override { ResetState(); }

  RecordingView view_;
};

TEST_F(PointBalanceWarningTest, APointMoreThanTwiceOrLessThanHalfTheFurnaceIsWarnedAbout) {
  CalcState& s = state();
  s.point_hot_metal[1] = 1000.0;                        // exactly 2: not above
  s.point_hot_metal[2] = std::nextafter(1000.0, 2000);  // just above 2
  s.point_hot_metal[3] = 250.0;                         // exactly 0.5: not below
  s.point_hot_metal[4] = 249.0;                         // 0.498
  s.point_hot_metal[5] = kNaN;                          // not a number: no warning, no flag
  s.point_hot_metal[6] = -100.0;                        // negative: far below
  s.point_hot_metal[8] = 6330.0;                        // 12.66 at the wall
  WarnAboutPointBalances(view_);
  const std::string goes_on = "; dane z sondy budzą wątpliwości, ale obliczenia są kontynuowane.";
  EXPECT_EQ(view_.calls,
            (std::vector<std::string>{
                kWarning + "Punkt sondy 2: produkcja surówki 2.00 razy średnia pieca" + goes_on,
                kWarning + "Punkt sondy 4: produkcja surówki 0.50 razy średnia pieca" + goes_on,
                kWarning + "Punkt sondy 6: produkcja surówki -0.20 razy średnia pieca" + goes_on,
                kWarning + "Punkt sondy 8: produkcja surówki 12.66 razy średnia pieca" + goes_on}));
  EXPECT_EQ(view_.warned_points, (std::vector<int>{2, 4, 6, 8}));
  EXPECT_EQ(std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW), 0);
}

TEST_F(PointBalanceWarningTest, PointsLikeTheFurnaceGiveNoWarning) {
  state().point_hot_metal[1] = 900.0;
  state().point_hot_metal[8] = 300.0;
  WarnAboutPointBalances(view_);
  EXPECT_TRUE(view_.calls.empty());
}

// The factor moves in steps of 0.01 from 1: one that came back to 0 is about -7.5e-16.
TEST_F(PointBalanceWarningTest, ANegativeDirectReductionFactorIsWarnedAboutAfterThePoints) {
  struct Case {
    double factor;
    const char* shown;  // nullptr: no warning
  };
  const Case cases[] = {
      {-7.457227245650025e-16, nullptr},
      {-0.005, nullptr},
      {0.0, nullptr},
      {1.0, nullptr},
      {kNaN, nullptr},
      {-0.0051, "-0.01"},
      {-0.010000000000000746, "-0.01"},
      {-2.42, "-2.42"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.factor);
    view_ = RecordingView();
    state().point_hot_metal[1] = 1500.0;
    state().direct_reduction_factor = c.factor;
    WarnAboutPointBalances(view_);
    std::vector<std::string> expected = {kWarning + PointHotMetalText(1, 3.0)};
    if (c.shown != nullptr) {
      expected.push_back(kWarning + "Współczynnik redukcji bezpośredniej jest ujemny (" + c.shown +
                         "); dane z sondy budzą wątpliwości, ale obliczenia są "
                         "kontynuowane.");
    }
    EXPECT_EQ(view_.calls, expected);
    EXPECT_EQ(view_.warned_points, std::vector<int>{1});
  }
}

// The stored cap is the double nearest 21.6; a level a hair above the cap is never stored, one
// a hair below it is the model's own.
TEST(CappedReserveZoneWarning, ListsTheRingsWhoseLevelIsTheCap) {
  ResetState();
  RecordingUserInterface ui;
  CalcState& s = state();
  for (std::size_t k = 1; k <= 8; ++k) s.reserve_zone_level[k] = 15.0;
  s.reserve_zone_level[3] = 21.6;
  s.reserve_zone_level[4] = std::nextafter(21.6, 0.0);
  s.reserve_zone_level[5] = kNaN;
  s.reserve_zone_level[8] = 21.6;
  WarnAboutCappedReserveZone();
  EXPECT_EQ(
      ui.calls,
      (std::vector<std::string>{
          kWarning + "Poziom strefy rezerwowej na granicy 21.6 m (pierścienie: 3, 8); dolna część "
                     "strefy kohezji tych pierścieni wynika z tej granicy, nie z pomiaru."}));

  ui.calls.clear();
  s.reserve_zone_level[3] = 21.59;
  s.reserve_zone_level[8] = 0.0;
  WarnAboutCappedReserveZone();
  EXPECT_TRUE(ui.calls.empty());
  ResetState();
}

}  // namespace
}  // namespace cz::testing

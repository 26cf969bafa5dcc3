// The run sequence behind the Run button, watched through a recording view.

#include "run/run_sequence.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cfenv>
#include <map>
#include <string>
#include <vector>

#include "balance/balance_stage.h"
#include "data/calc_state.h"
#include "data/data_file.h"
#include "platform/errors.h"
#include "platform/floating_point.h"
#include "run/state_json.h"
#include "support/probe_files.h"
#include "support/qt_environment.h"
#include "support/recording_ui.h"
#include "support/recording_view.h"
#include "zone/coke_windows.h"

namespace cz::testing {
namespace {

const auto* const kQt = AddQtApplication<QGuiApplication>("run_tests");

const std::string kWarning = std::string("warning ") + kWarningTitle + ": ";

class RunSequenceTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetState(); }
  void TearDown() override { ResetState(); }

  void Load(const std::map<int, std::string>& edits) {
    LoadProbeDataFile(WriteEditedSample(scratch_, "2023-11-05.pzd", edits));
  }

  // The calls from the first one that starts with `first` on, `count` of them.
  std::vector<std::string> CallsFrom(const std::string& first, std::size_t count) const {
    for (std::size_t i = 0; i < view_.calls.size(); ++i) {
      if (view_.calls[i].rfind(first, 0) == 0) {
        const std::size_t end = std::min(view_.calls.size(), i + count);
        return {view_.calls.begin() + static_cast<std::ptrdiff_t>(i),
                view_.calls.begin() + static_cast<std::ptrdiff_t>(end)};
      }
    }
    return {};
  }

  ScratchFolder scratch_;
  RecordingView view_;
};

TEST_F(RunSequenceTest, TheStepsOfTheRunButtonInOrder) {
  Load({});
  RunSequence(view_);
  EXPECT_EQ(view_.calls, (std::vector<std::string>{
                             "hide run button", "show progress window", "progress 20",
                             "progress 50", "progress 80", "progress 100", "hide progress window",
                             "lay out drawing area", "picture 816x668", "show results text",
                             "lay out drawing area", "picture 816x668", "report"}));
  ASSERT_FALSE(view_.report.empty());
  EXPECT_EQ(view_.report[1], view_.title);  // the report's second line is the title
  EXPECT_GE(state().coke_window_count, 1);
}

TEST_F(RunSequenceTest, ThePictureHasTheSizeOfTheDrawingArea) {
  Load({});
  view_.size = QSize(400, 300);
  RunSequence(view_);
  ASSERT_EQ(view_.pictures.size(), 2u);
  EXPECT_EQ(view_.pictures[1].size(), QSize(400, 300));
  EXPECT_EQ(view_.pictures[1].format(), QImage::Format_RGB32);
  EXPECT_NE(view_.pictures[0], view_.pictures[1]);  // the windows are drawn in the second
}

TEST_F(RunSequenceTest, InstallsTheViewOnlyWhileItRuns) {
  RecordingUserInterface before;  // installed as the thread's interface
  Load({{215, "16 CO 3"}, {224, "16 CO2 3"}});
  RunSequence(view_);
  EXPECT_EQ(&ui(), &before);
  EXPECT_TRUE(before.warnings.empty());  // the run's warning went to the view
  EXPECT_TRUE(before.progress.empty());
}

TEST_F(RunSequenceTest, ADoubtfulProbePointIsWarnedAboutAfterStageOne) {
  Load({{215, "16 CO 3"}, {224, "16 CO2 3"}});  // carbon at point 3 comes out negative
  RunSequence(view_);
  EXPECT_EQ(
      CallsFrom("progress 20", 3),
      (std::vector<std::string>{"progress 20", kWarning + kDoubtfulProbePointText, "progress 50"}));
  EXPECT_EQ(view_.calls.back(), "report");  // and the run goes on to its end
}

TEST_F(RunSequenceTest, ImpossibleProbeDataEndTheProgramWithCodeOne) {
  RecordingUserInterface before;
  Load({{215, "12 CO 3"}, {224, "12 CO2 3"}});  // hot metal at point 3 comes out negative
  try {
    RunSequence(view_);
    FAIL() << "the run went on";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.exit_code(), 1);
  }
  EXPECT_EQ(view_.calls, (std::vector<std::string>{"hide run button", "show progress window",
                                                   kWarning + kImpossibleProbeDataText, "end 1"}));
  EXPECT_EQ(&ui(), &before);
}

TEST_F(RunSequenceTest, AFloatingPointFailureLeavesTheProgressWindowOpen) {
  RecordingUserInterface before;
  std::map<int, std::string> same_temperatures;
  for (int line = 240; line <= 247; ++line) same_temperatures[line] = "150 degC";
  Load(same_temperatures);
  try {
    RunSequence(view_);
    FAIL() << "the run went on";
  } catch (const FloatingPointError& error) {
    EXPECT_STREQ(error.what(), kDivisionByZeroText);
  }
  EXPECT_EQ(view_.calls, (std::vector<std::string>{"hide run button", "show progress window"}));
  EXPECT_EQ(&ui(), &before);
}

// A view that shows no pictures (the command line with no picture to write) gets none, and the
// run leaves exactly the state and the warnings that a drawn run leaves: the drawn softening
// points that the coke windows fit and the layer thicknesses in mm come from the drawing's
// geometry, not from its pixels. A sample with windows, the flat one and the doubtful one.
TEST_F(RunSequenceTest, AViewWithoutPicturesLeavesTheStateOfADrawnRun) {
  for (const char* sample : {"2023-11-05.pzd", "2023-11-19.pzd", "2023-12-03.pzd"}) {
    SCOPED_TRACE(sample);
    std::string drawn_state;
    std::vector<std::string> drawn_calls;
    for (const bool shows_pictures : {true, false}) {
      ResetState();
      LoadProbeDataFile(SamplePath(sample));
      RecordingView view;
      view.shows_pictures = shows_pictures;
      RunSequence(view);
      const std::string run_state = JsonText(StateJson(state()));
      std::vector<std::string> calls;
      for (const std::string& call : view.calls) {
        if (call != "lay out drawing area" && call.rfind("picture ", 0) != 0) calls.push_back(call);
      }
      if (shows_pictures) {
        EXPECT_EQ(view.pictures.size(), 2u);
        drawn_state = run_state;
        drawn_calls = calls;
      } else {
        EXPECT_TRUE(view.pictures.empty());
        EXPECT_EQ(run_state, drawn_state);
        EXPECT_EQ(calls, drawn_calls);  // the same warnings, the flat zone's among them
      }
    }
  }
}

TEST_F(RunSequenceTest, AFlatZoneIsWarnedAboutAndDrawnWithoutWindows) {
  Load({{240, "150 degC"}, {241, "150 degC"}, {242, "150 degC"}});  // a cold centre
  RunSequence(view_);
  EXPECT_LT(state().coke_window_count, 1);
  EXPECT_EQ(CallsFrom("show results text", 5),
            (std::vector<std::string>{"show results text", "lay out drawing area",
                                      kWarning + kFlatZoneText, "picture 816x668", "report"}));
}

// The sample with a doubtful axis point has more coke layers (14) than the fitted softening
// line can place: windows 9 to 14 take window 8's radius and are drawn there, but have no area,
// and the total is that of the eight placed windows.
TEST_F(RunSequenceTest, CokeWindowsThatCannotBePlacedAddNoArea) {
  LoadProbeDataFile(SamplePath("2023-12-03.pzd"));
  RunSequence(view_);
  const CalcState& s = state();
  ASSERT_EQ(s.coke_window_count, 14);
  double placed_total = 0.0;
  for (std::size_t j = 1; j <= 14; ++j) {
    SCOPED_TRACE(j);
    EXPECT_GE(s.window_area[j], 0.0);
    if (j <= 8) {
      EXPECT_GT(s.window_area[j], 0.0);
      placed_total += s.window_area[j];
    } else {
      EXPECT_EQ(s.window_radius[j], s.window_radius[8]);
      EXPECT_EQ(s.window_area[j], 0.0);
    }
  }
  EXPECT_NEAR(s.window_area_total, placed_total, 1e-12 * placed_total);
  EXPECT_NEAR(s.window_area_total, 64.7265365288733, 1e-9);
}

// Probe data whose point balance leaves ring 1 a negative FeO mass at the start of its lower
// zone (tests/batch/negative_feo/README.md). Where the burden is gone in a march the run ends
// there with its message, like a bound that is reached, before any warning of stage 3; where
// the marches get through, one warning after stage 3 names the ring and the run goes on.
struct NegativeFeoCase {
  const char* file;
  const char* stop;  // the message that ends the run, or nullptr
  const char* warning;
};

const NegativeFeoCase kNegativeFeoCases[] = {
    {"archive-00006.pzd",
     "Masa wsadu w pierścieniu 1 spadła do zera na głębokości 18.15 m; bilans tego pierścienia "
     "jest niespójny.",
     nullptr},
    {"archive-00699.pzd",
     "Masa wsadu w pierścieniu 1 spadła do zera na głębokości 22.08 m; bilans tego pierścienia "
     "jest niespójny.",
     nullptr},
    {"archive-00021.pzd", nullptr,
     "Ujemna masa FeO na początku strefy dolnej (pierścienie: 1); K2 i poziomy izoterm tych "
     "pierścieni są niepewne."},
};

TEST_F(RunSequenceTest, ANegativeFeoMassStopsTheRunOrIsWarnedAboutAfterStageThree) {
  for (const NegativeFeoCase& c : kNegativeFeoCases) {
    SCOPED_TRACE(c.file);
    ResetState();
    view_ = RecordingView();
    LoadProbeDataFile(TestDataPath(std::string("batch/negative_feo/") + c.file));
    if (c.stop != nullptr) {
      try {
        RunSequence(view_);
        ADD_FAILURE() << "the run went on";
      } catch (const ConvergenceError& error) {
        EXPECT_STREQ(error.what(), c.stop);
      }
      // Both stop in the calibration of K2, before the second pass moves the progress bar.
      EXPECT_EQ(view_.calls, (std::vector<std::string>{"hide run button", "show progress window",
                                                       "progress 20", "progress 50"}));
    } else {
      RunSequence(view_);
      EXPECT_EQ(CallsFrom("progress 80", 4),
                (std::vector<std::string>{"progress 80", "progress 100", kWarning + c.warning,
                                          "hide progress window"}));
      EXPECT_EQ(view_.calls.back(), "report");
    }
    const CalcState& s = state();
    EXPECT_NEAR(s.flame_temp, 2313.96, 0.005);
    EXPECT_LT(s.march_feo_mass[1], 0.0);
  }
}

// The run of archive-00021 goes on with ring 1's negative FeO; its figures as they come.
TEST_F(RunSequenceTest, ARunWithANegativeFeoMassGoesOnToItsZoneAndWindows) {
  LoadProbeDataFile(TestDataPath("batch/negative_feo/archive-00021.pzd"));
  RunSequence(view_);
  const CalcState& s = state();
  EXPECT_LT(s.march_start_feo_mass[1], 0.0);
  for (std::size_t k = 2; k <= 8; ++k) EXPECT_GT(s.march_start_feo_mass[k], 0.0) << k;
  EXPECT_NEAR(s.softening_level[1], 13.10, 0.005);
  EXPECT_NEAR(s.melting_level_max, 25.02, 0.005);
  EXPECT_NEAR(s.active_height, 9.18, 0.005);
  EXPECT_EQ(s.coke_window_count, 10);
  EXPECT_NEAR(s.window_area_total, 39.81, 0.005);
  EXPECT_NEAR(s.window_area[1], 11.50, 0.005);
  EXPECT_EQ(s.window_area[9], 0.0);
  EXPECT_EQ(s.window_area[10], 0.0);
}

TEST(NegativeFeoText, ListsTheRingsInIncreasingOrder) {
  EXPECT_EQ(NegativeFeoText({1}),
            "Ujemna masa FeO na początku strefy dolnej (pierścienie: 1); K2 i poziomy izoterm "
            "tych pierścieni są niepewne.");
  EXPECT_EQ(NegativeFeoText({1, 2, 8}),
            "Ujemna masa FeO na początku strefy dolnej (pierścienie: 1, 2, 8); K2 i poziomy "
            "izoterm tych pierścieni są niepewne.");
}

TEST_F(RunSequenceTest, FlagsRaisedBeforeTheRunAreNotBlamedOnIt) {
  Load({});
  std::feraiseexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
  RunSequence(view_);
  EXPECT_EQ(view_.calls.back(), "report");
}

}  // namespace
}  // namespace cz::testing

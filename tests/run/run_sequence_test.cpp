// The run sequence behind the Run button, watched through a recording view.

#include "run/run_sequence.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <map>
#include <string>
#include <vector>

#include "balance/balance_stage.h"
#include "support/probe_files.h"
#include "support/qt_environment.h"
#include "support/recording_view.h"
#include "data/calc_state.h"
#include "data/data_file.h"
#include "platform/errors.h"
#include "platform/floating_point.h"
#include "support/recording_ui.h"
#include "zone/coke_windows.h"

namespace cz::testing {
namespace {

const auto* const kQt = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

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
  EXPECT_EQ(CallsFrom("progress 20", 3),
            (std::vector<std::string>{"progress 20", kWarning + kDoubtfulProbePointText,
                                      "progress 50"}));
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

TEST_F(RunSequenceTest, AFlatZoneIsWarnedAboutAndDrawnWithoutWindows) {
  Load({{240, "150 degC"}, {241, "150 degC"}, {242, "150 degC"}});  // a cold centre
  RunSequence(view_);
  EXPECT_LT(state().coke_window_count, 1);
  EXPECT_EQ(CallsFrom("show results text", 5),
            (std::vector<std::string>{"show results text", "lay out drawing area",
                                      kWarning + kFlatZoneText, "picture 816x668", "report"}));
}

TEST_F(RunSequenceTest, FlagsRaisedBeforeTheRunAreNotBlamedOnIt) {
  Load({});
  std::feraiseexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
  RunSequence(view_);
  EXPECT_EQ(view_.calls.back(), "report");
}

}  // namespace
}  // namespace cz::testing

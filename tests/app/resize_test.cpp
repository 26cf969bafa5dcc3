// A new window size lays out the results text and the drawing area for that size and draws
// the current picture again at the new size from what it was drawn from: nothing is computed
// again and no field of the calculation state changes.

#include <QLabel>
#include <QPlainTextEdit>

#include "app/layout_rules.h"
#include "main_window_fixture.h"
#include "picture_probe.h"
#include "probe_variants.h"
#include "support/state_snapshot.h"

namespace cz::testing {
namespace {

class ResizeTest : public MainWindowTest {
 protected:
  void RunAtSize(QSize size, const LineChanges& changes = {}) {
    if (!started()) Start();
    form1().resize(size);
    Load(SampleVariant("2023-11-05.pzd", changes));
    form1().Button1Click();
    ASSERT_TRUE(desktop_.errors().empty()) << desktop_.Describe();
    ASSERT_FALSE(form1().Memo1->isHidden());
    desktop_.boxes.clear();  // the run's own warnings; from here on, the resize's
  }

  void ExpectLaidOutFor(QSize outer) {
    EXPECT_EQ(form1().Image1->geometry(), LaidOutDrawingArea(form1().Image1->geometry(), outer));
    if (form1().Memo1->isVisible()) {
      EXPECT_EQ(form1().Memo1->geometry(), LaidOutResultsText(form1().Memo1->geometry(), outer));
    }
    EXPECT_EQ(form1().picture().DesignPicture().size(), form1().Image1->size());
    EXPECT_EQ(form1().Image1->pixmap().size(), form1().Image1->size());
  }
};

struct ResizeCase {
  const char* name;
  QSize to;
};

class ResizeAfterRunTest : public ResizeTest, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(ResizeAfterRunTest, RedrawsThePictureAtTheNewSizeWithTheStateUnchanged) {
  RunAtSize(QSize(1300, 781));
  const StateSnapshot before = SnapshotOf(state());
  const QString results = form1().Memo1->toPlainText();
  const QImage old_picture = form1().picture().DesignPicture();
  const int old_windows = CountPixels(old_picture, kWindowSilver);
  ASSERT_GT(old_windows, 0);

  form1().resize(GetParam().to);

  ExpectLaidOutFor(form1().frameGeometry().size());
  EXPECT_NE(form1().picture().DesignPicture().size(), old_picture.size());
  EXPECT_GT(CountPixels(form1().picture().DesignPicture(), kZoneTeal), 0);
  EXPECT_GT(CountPixels(form1().picture().DesignPicture(), kWindowSilver), 0)
      << "the windows are kept";
  EXPECT_EQ(DifferingFields(before, SnapshotOf(state())), std::vector<std::string>{});
  EXPECT_EQ(form1().Memo1->toPlainText(), results);
  EXPECT_TRUE(desktop_.boxes.empty()) << "nothing computed again: " << desktop_.Describe();
}

INSTANTIATE_TEST_SUITE_P(Sizes, ResizeAfterRunTest,
                         ::testing::Values(ResizeCase{"Smaller", QSize(900, 600)},
                                           ResizeCase{"Larger", QSize(1700, 1100)}),
                         [](const auto& info) { return std::string(info.param.name); });

// The picture drawn again at a size is the picture a run at that size draws, pixel for pixel,
// and a run at any size gives the same numbers.
TEST_F(ResizeTest, TheRedrawnPictureIsTheOneARunAtThatSizeDraws) {
  RunAtSize(QSize(1300, 781));
  const QString results_small_run = form1().Memo1->toPlainText();
  form1().resize(QSize(1500, 950));
  const QImage redrawn = form1().picture().DesignPicture();

  RunAtSize(QSize(1500, 950));

  EXPECT_EQ(form1().picture().DesignPicture(), redrawn);
  EXPECT_EQ(form1().Memo1->toPlainText(), results_small_run);
}

TEST_F(ResizeTest, TheEmptySectionIsRedrawnAtTheNewSizeBeforeAnyRun) {
  Start();
  form1().resize(QSize(1100, 700));
  ExpectLaidOutFor(form1().frameGeometry().size());
  EXPECT_GT(CountPixels(form1().picture().DesignPicture(), QColor(0, 0, 0)), 0) << "the outline";
  EXPECT_EQ(CountPixels(form1().picture().DesignPicture(), kZoneTeal), 0);
}

TEST_F(ResizeTest, AWindowStartedWithoutDataKeepsItsDesignedControls) {
  Start(/*with_input_dat=*/false);
  desktop_.boxes.clear();
  form1().resize(QSize(1100, 700));
  EXPECT_EQ(form1().Image1->geometry(), QRect(409, 23, 271, 357)) << "nothing to draw";
}

}  // namespace
}  // namespace cz::testing

// The comparison with another run in the main window: switched off by View > "Stop comparing"
// or by a load (unless kept), the other run named wherever its dashes are drawn, the base of
// the change chosen by the user, and no-result markers written "-".

#include <gtest/gtest.h>

#include <cmath>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableWidget>

#include "app/insight/comparison_window.h"
#include "app/insight/run_insight.h"
#include "app/main_window_fixture.h"
#include "app/picture_probe.h"
#include "app/printing/report_printing.h"
#include "app/probe_variants.h"
#include "draw/comparison_overlay.h"
#include "draw/picture_annotations.h"

namespace cz::testing {
namespace {

class ComparisonTest : public MainWindowTest {
 protected:
  void LoadAndRun(const QString& path) {
    if (!started()) Start();
    Load(path);
    form1().Button1Click();
    ASSERT_FALSE(form1().Memo1->isHidden()) << desktop_.Describe();
  }

  RunInsight& insight() { return *form1().insight(); }
  ComparisonWindow& window() { return *insight().comparison_window(); }
  QString Sample(const char* name) { return QString::fromStdString(SamplePath(name)); }

  // The text of column `c` of the row of `field` at `column`.
  QString Cell(const std::string& field, const std::string& column, int c) {
    const std::vector<ComparisonRow>& rows = window().rows();
    for (std::size_t r = 0; r < rows.size(); ++r) {
      if (rows[r].field == field && rows[r].column == column) {
        return window().table()->item(static_cast<int>(r), c)->text();
      }
    }
    return "(no row)";
  }

  void CompareWithTheJanuarySample() {
    ASSERT_TRUE(insight().CompareWithFile(Sample("2024-01-10.pzd"))) << desktop_.Describe();
  }
};

TEST_F(ComparisonTest, StopComparingTakesTheDashesAwayForGood) {
  LoadAndRun(Sample("2023-11-05.pzd"));
  CompareWithTheJanuarySample();
  ASSERT_TRUE(insight().stop_action()->isEnabled());
  ASSERT_GT(CountPixels(form1().picture().ShownPicture(), kOverlayColour), 100);

  insight().stop_action()->trigger();

  EXPECT_FALSE(insight().comparing());
  EXPECT_FALSE(insight().stop_action()->isEnabled());
  EXPECT_FALSE(window().isVisible());
  EXPECT_EQ(CountPixels(form1().picture().ShownPicture(), kOverlayColour), 0);
  EXPECT_TRUE(form1().Report().comparison.isEmpty());
  // Nor does the next run bring it back.
  LoadAndRun(Sample("2023-11-05.pzd"));
  EXPECT_FALSE(insight().comparing());
  EXPECT_FALSE(window().isVisible());
}

// A load ends the comparison unless "Keep the comparison after a load" is checked; kept, it
// comes back with the next run, against that run.
TEST_F(ComparisonTest, ALoadEndsTheComparisonUnlessItIsKept) {
  LoadAndRun(Sample("2023-11-05.pzd"));
  CompareWithTheJanuarySample();
  LoadAndRun(Sample("2023-11-19.pzd"));
  EXPECT_FALSE(insight().comparing()) << "not kept";
  EXPECT_FALSE(window().isVisible());

  CompareWithTheJanuarySample();
  insight().keep_action()->setChecked(true);
  Load(Sample("2023-11-05.pzd"));
  EXPECT_FALSE(insight().comparing()) << "no dashes over the last run's picture after a load";
  EXPECT_EQ(CountPixels(form1().picture().ShownPicture(), kOverlayColour), 0);
  EXPECT_TRUE(insight().stop_action()->isEnabled()) << "the kept comparison can be stopped";
  form1().Button1Click();
  EXPECT_TRUE(insight().comparing());
  EXPECT_TRUE(window().isVisible());
  EXPECT_GT(CountPixels(form1().picture().ShownPicture(), kOverlayColour), 100);
  EXPECT_TRUE(window().heading()->text().contains("2023-11-05.pzd")) << "against the new run";
  EXPECT_TRUE(window().heading()->text().contains("2024-01-10.pzd"));
}

// The legend names the other run (file and data date) beside this run's figures, and the
// printed report carries the comparison; the window's picture is exactly the design's picture
// with those overlays.
TEST_F(ComparisonTest, TheLegendAndTheReportNameTheOtherRun) {
  LoadAndRun(Sample("2023-11-05.pzd"));
  CompareWithTheJanuarySample();
  const QString name = insight().OtherRunName();
  ASSERT_TRUE(name.startsWith("2024-01-10.pzd (2024-01-10")) << name.toStdString();

  PictureLegend legend = LegendOf(*insight().completed_run(), true);
  legend.other_run = name.toStdString();
  const std::vector<LegendLine> lines = LegendLines(legend);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(std::string(lines[3].caption) + lines[3].value,
            "Other run, grey dashes: " + name.toStdString());
  // The window's legend is the one above.
  const QImage design = form1().picture().DesignPicture();
  std::vector<PictureOverlay> expected = {ScaleAndLegendOverlay(legend)};
  std::vector<PictureOverlay> shown = form1().picture().PictureOverlays();
  ASSERT_EQ(shown.size(), 2u) << "the legend, then the dashes";
  EXPECT_EQ(WithOverlays(design, {shown[0]}), WithOverlays(design, expected));

  const ReportContent report = form1().Report();
  const QStringList text = ReportTextLines(report, 200);
  EXPECT_TRUE(text.contains("Comparison with another run (grey dashes in the picture)"));
  EXPECT_TRUE(text.contains("A (base): the other run, " + name)) << text.join('\n').toStdString();
  EXPECT_TRUE(text.contains(QString::fromUtf8(kChangeRule)));
}

// The user chooses the base; the change is B - A either way, and each figure turns its sign.
TEST_F(ComparisonTest, TheBaseChosenTurnsTheSignOfEveryChange) {
  LoadAndRun(Sample("2023-11-05.pzd"));
  CompareWithTheJanuarySample();
  EXPECT_EQ(window().base(), ComparisonWindow::Base::kOtherRun);
  EXPECT_TRUE(window().heading()->text().startsWith("A (base): the other run, 2024-01-10.pzd"));
  const QString this_minus_other = Cell("softening_level", "Ring 4", 5);
  const QString value_other = Cell("softening_level", "Ring 4", 3);
  ASSERT_NE(this_minus_other.toDouble(), 0.0) << this_minus_other.toStdString();

  window().base_box()->setCurrentIndex(1);  // "this run", as the user picks it

  EXPECT_EQ(window().base(), ComparisonWindow::Base::kThisRun);
  EXPECT_TRUE(window().heading()->text().startsWith("A (base): this run, 2023-11-05.pzd"));
  EXPECT_DOUBLE_EQ(Cell("softening_level", "Ring 4", 5).toDouble(), -this_minus_other.toDouble());
  EXPECT_EQ(Cell("softening_level", "Ring 4", 4), value_other) << "the other run is B now";
  for (const ComparisonRow& row : window().rows()) {
    if (row.no_result() || row.first == 0.0) continue;
    EXPECT_DOUBLE_EQ(row.relative_change, (row.second - row.first) / std::fabs(row.first));
  }
}

// A flat zone has no coke windows: its count and the layer figures are "-", and ranked last.
TEST_F(ComparisonTest, AFlatZonesWindowCountAndLayersAreDashesAtTheEnd) {
  LoadAndRun(Sample("2023-11-05.pzd"));
  ASSERT_TRUE(insight().CompareWithFile(SampleVariant("flat 2023-11-05.pzd", FlatZone())))
      << desktop_.Describe();
  EXPECT_EQ(Cell("coke_window_count", "Value", 3), "-") << "the flat zone is the base";
  EXPECT_NE(Cell("coke_window_count", "Value", 4), "-") << "this run has its windows";
  EXPECT_EQ(Cell("coke_window_count", "Value", 5), "-");
  EXPECT_EQ(Cell("ore_layer_thickness", "Ring 3", 6), "-");
  EXPECT_EQ(Cell("ore_layer_thickness", "Ring 3", 2), "m");
  const std::vector<ComparisonRow>& rows = window().rows();
  ASSERT_FALSE(rows.empty());
  EXPECT_TRUE(rows.back().no_result());
  EXPECT_FALSE(rows.front().no_result());
}

// The other run's dashes pass under this run's coke windows: not one window pixel is hidden.
TEST_F(ComparisonTest, TheDashesLeaveTheCokeWindowsVisible) {
  LoadAndRun(Sample("2023-11-05.pzd"));
  form1().ScaleAndLegend1->setChecked(false);
  const QImage design = form1().picture().DesignPicture();
  ASSERT_GT(CountPixels(design, kWindowSilver), 200);
  CompareWithTheJanuarySample();
  const QImage shown = form1().picture().ShownPicture();
  ASSERT_GT(CountPixels(shown, kOverlayColour), 100);
  int hidden = 0;
  for (int y = 0; y < design.height(); ++y) {
    for (int x = 0; x < design.width(); ++x) {
      hidden +=
          design.pixel(x, y) == kWindowSilver.rgb() && shown.pixel(x, y) != design.pixel(x, y);
    }
  }
  EXPECT_EQ(hidden, 0) << "window pixels under the dashes";
}

}  // namespace
}  // namespace cz::testing

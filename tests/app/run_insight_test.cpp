// View > "Ring details..." and "Compare with..." in the main window: the details of the run
// last completed, and another run's zone over the picture without touching the picture itself.
#include "app/run_insight.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>

#include "app/comparison_window.h"
#include "app/ring_details_window.h"
#include "app/main_window_fixture.h"
#include "app/picture_probe.h"
#include "draw/comparison_overlay.h"
#include "report/ring_details.h"
#include "run/state_json.h"

namespace cz::testing {
namespace {

class RunInsightTest : public MainWindowTest {
 protected:
  void LoadAndRun(const QString& path) {
    Start();
    Load(path);
    form1().Button1Click();
    ASSERT_FALSE(form1().Memo1->isHidden()) << desktop_.Describe();
  }

  RunInsight& insight() { return *form1().insight(); }

  QStringList ViewMenuTexts() {
    for (QAction* action : form1().menuBar()->actions()) {
      if (action->text() != "&View") continue;
      QStringList texts;
      for (QAction* item : action->menu()->actions()) texts << item->text();
      return texts;
    }
    return {};
  }

  QString Sample(const char* name) { return QString::fromStdString(SamplePath(name)); }
};

TEST_F(RunInsightTest, ViewMenuOffersDetailsAndComparisonOnlyAfterACompletedRun) {
  Start();
  EXPECT_EQ(ViewMenuTexts(),
            (QStringList{"&Scale and legend", "Ring details...", "Compare with..."}));
  EXPECT_FALSE(insight().details_action()->isEnabled());
  EXPECT_FALSE(insight().compare_action()->isEnabled());
  Load(Sample("2023-11-05.pzd"));
  form1().Button1Click();
  EXPECT_TRUE(insight().details_action()->isEnabled());
  EXPECT_TRUE(insight().compare_action()->isEnabled());
  Load(Sample("2023-11-05.pzd"));  // a new load: nothing completed for it yet
  EXPECT_FALSE(insight().details_action()->isEnabled());
}

TEST_F(RunInsightTest, DetailsWindowShowsTheRunsFiguresWithTheirMeanings) {
  LoadAndRun(Sample("2023-11-05.pzd"));
  insight().ShowDetails();
  RingDetailsWindow& window = *insight().details_window();
  ASSERT_TRUE(window.isVisible());
  const RingDetails details = RingDetailsOf(state());
  ASSERT_EQ(window.tabs()->count(), static_cast<int>(details.tables.size()));
  EXPECT_EQ(window.caps_label()->text().toStdString(), details.caps_line);
  for (int t = 0; t < window.tabs()->count(); ++t) {
    const DetailsTable& table = details.tables[static_cast<std::size_t>(t)];
    EXPECT_EQ(window.tabs()->tabText(t).toStdString(), table.title);
    auto* widget = qobject_cast<QTableWidget*>(window.tabs()->widget(t));
    ASSERT_NE(widget, nullptr);
    ASSERT_EQ(widget->rowCount(), static_cast<int>(table.rows.size()));
    ASSERT_EQ(widget->columnCount(), static_cast<int>(table.columns.size()));
    for (int r = 0; r < widget->rowCount(); ++r) {
      const DetailsRow& row = table.rows[static_cast<std::size_t>(r)];
      EXPECT_TRUE(widget->verticalHeaderItem(r)->text().endsWith(
          QString::fromStdString(" [" + row.unit + "]")));
      for (int c = 0; c < widget->columnCount(); ++c) {
        EXPECT_EQ(widget->item(r, c)->text().toStdString(), row.texts[static_cast<std::size_t>(c)]);
        EXPECT_TRUE(widget->item(r, c)->toolTip().startsWith(QString::fromStdString(row.meaning)))
            << row.field;
      }
    }
  }
}

TEST_F(RunInsightTest, ComparisonDrawsTheOtherZoneOverACopyAndListsBothRuns) {
  LoadAndRun(Sample("2023-11-05.pzd"));
  const QImage design = form1().Image1->pixmap().toImage();
  const CalcState before = state();
  ASSERT_EQ(CountPixels(design, kOverlayColour), 0);

  desktop_.file_to_choose = Sample("2024-01-10.pzd");
  insight().ChooseComparison();
  EXPECT_EQ(desktop_.Describe(), "no boxes");

  const QImage shown = form1().ShownPicture();
  EXPECT_GT(CountPixels(shown, kOverlayColour), 100) << "the other zone in grey";
  EXPECT_TRUE(insight().comparing());
  EXPECT_EQ(form1().DesignPicture(), design) << "the design's picture is left as drawn";
  EXPECT_EQ(form1().Image1->pixmap().toImage(), design) << "the drawing area holds it unchanged";
  EXPECT_EQ(StateJson(state()), StateJson(before)) << "the window's run is left alone";

  QTableWidget& table = *insight().comparison_window()->table();
  ASSERT_GT(table.rowCount(), 8);
  EXPECT_TRUE(insight().comparison_window()->isVisible());
  // Largest changes first: the change column never grows down the table.
  double previous = 1e300;
  for (int r = 0; r < table.rowCount(); ++r) {
    const QString change = table.item(r, 6)->text();
    if (change == "n/a") continue;
    const double value = change.chopped(2).toDouble();
    EXPECT_LE(value, previous) << r;
    previous = value;
  }

  if (const char* folder = std::getenv("CZ_SCREENSHOT_DIR")) {  // a developer's look
    form1().grab().save(QString(folder) + "/compare-main.png");
    insight().comparison_window()->grab().save(QString(folder) + "/compare-table.png");
    insight().ShowDetails();
    insight().details_window()->tabs()->setCurrentIndex(4);
    insight().details_window()->grab().save(QString(folder) + "/details.png");
  }

  // Comparing with itself adds nothing but the run's own lines, in grey.
  EXPECT_TRUE(insight().CompareWithJson(StateJson(before), "the same run"));
  for (int r = 0; r < table.rowCount(); ++r) EXPECT_EQ(table.item(r, 6)->text(), "0.0 %");

}

TEST_F(RunInsightTest, SecondRunThatFailsOrBadStateIsReportedAndNothingIsDrawn) {
  LoadAndRun(Sample("2023-11-05.pzd"));
  const QImage design = form1().Image1->pixmap().toImage();
  EXPECT_FALSE(insight().CompareWithFile(folder_ + "/missing.pzd"));
  ASSERT_EQ(desktop_.errors().size(), 1u);
  EXPECT_TRUE(desktop_.errors()[0].text.contains("missing.pzd")) << desktop_.Describe();

  nlohmann::ordered_json bad = StateJson(state());
  bad["melting_level"] = "deep";
  EXPECT_FALSE(insight().CompareWithJson(bad, "archive run"));
  ASSERT_EQ(desktop_.errors().size(), 2u);
  EXPECT_TRUE(desktop_.errors()[1].text.contains("melting_level")) << desktop_.Describe();
  EXPECT_EQ(form1().Image1->pixmap().toImage(), design);
  EXPECT_FALSE(insight().comparison_window()->isVisible());
}

}  // namespace
}  // namespace cz::testing

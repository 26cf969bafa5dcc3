// View > "Ring details..." and "Compare with..." in the main window: the details of the run
// last completed, and another run's zone over the picture without touching the picture itself.
#include "app/insight/run_insight.h"

#include <gtest/gtest.h>

#include <cmath>

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>

#include "app/insight/comparison_window.h"
#include "app/insight/ring_details_window.h"
#include "app/main_window_fixture.h"
#include "app/picture_probe.h"
#include "draw/comparison_overlay.h"
#include "draw/picture_annotations.h"
#include "draw/picture_colours.h"
#include "report/ring_comparison.h"
#include "report/ring_details.h"
#include "run/file_run.h"
#include "run/state_json.h"
#include "support/state_snapshot.h"

#include <QFile>
#include <QPainter>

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
            (QStringList{"&Scale and legend", "&Warnings of later runs in the list only",
                         "&Ring details...", "&Compare with...", "S&top comparing",
                         "&Keep the comparison after a load", "&Diagnosis..."}));
  EXPECT_FALSE(insight().stop_action()->isEnabled()) << "nothing to stop";
  EXPECT_FALSE(insight().details_action()->isEnabled());
  EXPECT_FALSE(insight().compare_action()->isEnabled());
  EXPECT_FALSE(insight().diagnosis_action()->isEnabled());
  EXPECT_EQ(insight().diagnosis_action()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
  Load(Sample("2023-11-05.pzd"));
  form1().Button1Click();
  EXPECT_TRUE(insight().details_action()->isEnabled());
  EXPECT_TRUE(insight().compare_action()->isEnabled());
  EXPECT_TRUE(insight().diagnosis_action()->isEnabled());
  Load(Sample("2023-11-05.pzd"));  // a new load: nothing completed for it yet
  EXPECT_FALSE(insight().details_action()->isEnabled());
  EXPECT_FALSE(insight().diagnosis_action()->isEnabled());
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
  desktop_.boxes.clear();  // the run's own (rings 3 to 8 at the cap)
  insight().ChooseComparison();
  EXPECT_EQ(desktop_.Describe(), "no boxes");

  const QImage shown = form1().picture().ShownPicture();
  EXPECT_GT(CountPixels(shown, kOverlayColour), 100) << "the other zone in grey";
  EXPECT_TRUE(insight().comparing());
  EXPECT_EQ(form1().picture().DesignPicture(), design) << "the design's picture is left as drawn";
  EXPECT_EQ(form1().Image1->pixmap().toImage(), design) << "the drawing area holds it unchanged";
  EXPECT_EQ(StateJson(state()), StateJson(before)) << "the window's run is left alone";

  QTableWidget& table = *insight().comparison_window()->table();
  ASSERT_GT(table.rowCount(), 8);
  EXPECT_TRUE(insight().comparison_window()->isVisible());
  // Largest changes first, falls and rises alike: the change's size never grows down the table.
  double previous = 1e300;
  for (int r = 0; r < table.rowCount(); ++r) {
    const QString change = table.item(r, 6)->text();
    if (change == "n/a" || change == "-") continue;
    const double value = std::fabs(change.chopped(2).toDouble());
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

// The other run's zone painted for a picture of the design: what the window, a raster export and
// the printed report must show over the design's picture, and nothing else.
// Without the legend the other run is named alone where the legend would be.
QImage WithOtherZone(const QImage& design, const CalcState& other, const QString& name) {
  return WithOverlays(
      WithComparisonOverlay(
          design, {other.softening_level_mm, other.melting_level_mm, other.reserve_zone_level_mm}),
      {OtherRunLabelOverlay(name.toStdString())});
}

// The pixels where `shown` is not `expected` (the dashes over the whole picture), but for the
// dashes left out over this run's coke windows: there `shown` holds the design's own pixel.
int DifferingPixels(const QImage& shown, const QImage& expected, const QImage& design) {
  int differing = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      if (shown.pixel(x, y) == expected.pixel(x, y)) continue;
      differing += !(shown.pixel(x, y) == design.pixel(x, y) &&
                     expected.pixel(x, y) == kOverlayColour.rgb());
    }
  }
  return differing;
}

TEST_F(RunInsightTest, TheComparisonStaysThroughAResizeAndGoesIntoExportsAndTheReport) {
  LoadAndRun(Sample("2023-11-05.pzd"));
  form1().ScaleAndLegend1->setChecked(false);  // the comparison alone over the picture
  ASSERT_TRUE(insight().CompareWithFile(Sample("2024-01-10.pzd"))) << desktop_.Describe();
  const CalcState other = *[&] {
    FileRunSettings settings;
    settings.keep_state = true;
    return RunProbeFile(SamplePath("2024-01-10.pzd"), settings).final_state;
  }();
  const StateSnapshot before = SnapshotOf(state());

  form1().resize(QSize(1500, 950));
  const QImage design = form1().picture().DesignPicture();
  ASSERT_EQ(design.size(), form1().Image1->size()) << "redrawn at the new size";
  EXPECT_EQ(CountPixels(design, kOverlayColour), 0) << "the design's picture has no grey";
  EXPECT_EQ(form1().Image1->pixmap().toImage(), design);
  const QString name = insight().OtherRunName();
  EXPECT_TRUE(name.startsWith("2024-01-10.pzd (2024-01-10 ")) << name.toStdString();
  EXPECT_EQ(
      DifferingPixels(form1().picture().ShownPicture(), WithOtherZone(design, other, name), design),
      0)
      << "the grey zone at the new size";
  EXPECT_GT(CountPixels(form1().picture().ShownPicture(), kOverlayColour), 100);
  EXPECT_EQ(DifferingFields(before, SnapshotOf(state())), std::vector<std::string>{});

  // A PNG of a smaller size: the design's picture at that size with the other zone drawn for it.
  const QSize smaller = design.size() * 3 / 4;
  desktop_.picture_size = smaller;
  desktop_.file_to_save = SaveChoice{folder_ + "/compared.png", "PNG picture (*.png)"};
  form1().ExportPictureClick();
  QImage png;
  ASSERT_TRUE(png.load(folder_ + "/compared.png")) << desktop_.Describe();
  const QImage redrawn = form1().picture().RedrawPicture(smaller);
  EXPECT_EQ(DifferingPixels(png.convertToFormat(QImage::Format_RGB32),
                            WithOtherZone(redrawn, other, name), redrawn),
            0);
  // A larger one: the picture enlarged, the grey dashes with it.
  desktop_.picture_size = design.size() * 2;
  desktop_.file_to_save = SaveChoice{folder_ + "/larger.png", "PNG picture (*.png)"};
  form1().ExportPictureClick();
  QImage larger;
  ASSERT_TRUE(larger.load(folder_ + "/larger.png")) << desktop_.Describe();
  EXPECT_GT(CountPixels(larger, kOverlayColour),
            CountPixels(form1().picture().ShownPicture(), kOverlayColour) * 3)
      << "the dashes twice as long and twice as thick";

  // The vectors of the SVG/PDF exports and the report: the grey lines where the raster has them.
  QImage vectors(design.size(), QImage::Format_RGB32);
  vectors.fill(Qt::white);
  {
    QPainter painter(&vectors);
    form1().Report().paint_picture(painter);
  }
  const QImage raster = form1().picture().ShownPicture();
  int grey = 0;
  int both = 0;
  for (int y = 0; y < raster.height(); ++y) {
    for (int x = 0; x < raster.width(); ++x) {
      if (raster.pixel(x, y) != kOverlayColour.rgb()) continue;
      ++grey;
      both += vectors.pixel(x, y) == kOverlayColour.rgb();
    }
  }
  EXPECT_GT(both, grey * 8 / 10) << "the report's picture holds the comparison";
  desktop_.file_to_save = SaveChoice{folder_ + "/compared.svg", "SVG drawing (*.svg)"};
  form1().ExportPictureClick();
  QFile svg(folder_ + "/compared.svg");
  ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
  EXPECT_TRUE(svg.readAll().contains("#808080")) << "the grey dashes in the SVG";

  // A new load ends the comparison with the picture it belonged to.
  Load(Sample("2023-11-05.pzd"));
  EXPECT_FALSE(insight().comparing());
  EXPECT_EQ(CountPixels(form1().picture().ShownPicture(), kOverlayColour), 0);
}

// The run handed back by the calculation thread is the one the details and the comparison
// show: after a second file's run, its figures, not the first's.
TEST_F(RunInsightTest, DetailsAndComparisonFollowTheRunJustCompleted) {
  LoadAndRun(Sample("2023-11-05.pzd"));
  insight().ShowDetails();
  const RingDetails first = RingDetailsOf(state());
  ASSERT_TRUE(insight().CompareWithFile(Sample("2023-11-05.pzd")));

  Load(Sample("2024-01-10.pzd"));
  form1().Button1Click();
  ASSERT_FALSE(form1().Memo1->isHidden()) << desktop_.Describe();
  insight().ShowDetails();
  const RingDetails second = RingDetailsOf(state());
  ASSERT_NE(first.tables[4].rows[2].texts, second.tables[4].rows[2].texts) << "files differ";
  auto* lower = qobject_cast<QTableWidget*>(insight().details_window()->tabs()->widget(4));
  ASSERT_NE(lower, nullptr);
  for (int c = 0; c < lower->columnCount(); ++c) {
    EXPECT_EQ(lower->item(2, c)->text().toStdString(),
              second.tables[4].rows[2].texts[static_cast<std::size_t>(c)]);
  }
  ASSERT_TRUE(insight().CompareWithFile(Sample("2023-11-05.pzd")));
  const std::vector<ComparisonRow> rows = CompareRuns(*insight().completed_run(), state());
  for (const ComparisonRow& row : rows) EXPECT_EQ(row.second, row.first) << row.field;
  EXPECT_EQ(StateJson(*insight().completed_run()), StateJson(state()));
}

// "Compare with this run" of the archive window: the run's stored state when the store has it,
// else a run of the file; nothing without a completed run here to compare with.
TEST_F(RunInsightTest, ARunOfTheArchiveIsComparedFromItsStoredStateOrItsFile) {
  Start();
  form1().CompareWithArchiveRun(Sample("2024-01-10.pzd"), "{}");
  ASSERT_EQ(desktop_.errors().size(), 1u);
  EXPECT_TRUE(desktop_.errors()[0].text.contains("no completed run")) << desktop_.Describe();

  Load(Sample("2023-11-05.pzd"));
  form1().Button1Click();
  CalcState stored = state();
  stored.softening_level[3] += 1.0;  // not what the file gives: the stored state is taken
  const nlohmann::ordered_json document{{"state", StateJson(stored)}};
  form1().CompareWithArchiveRun(Sample("2024-01-10.pzd"), document.dump());
  EXPECT_TRUE(insight().comparing());
  QTableWidget& table = *insight().comparison_window()->table();
  // This run less the stored one: 1 m less for ring 3's softening level, nothing elsewhere.
  const auto difference_of = [&](const QString& figure, const QString& ring) {
    for (int r = 0; r < table.rowCount(); ++r) {
      if (table.item(r, 0)->text().startsWith(figure) && table.item(r, 1)->text() == ring) {
        return table.item(r, 5)->text().toDouble();
      }
    }
    return 1e9;
  };
  EXPECT_DOUBLE_EQ(difference_of("Softening level", "Ring 3"), -1.0);
  EXPECT_DOUBLE_EQ(difference_of("Softening level", "Ring 4"), 0.0);
  EXPECT_TRUE(insight().comparison_window()->isVisible());
  EXPECT_EQ(desktop_.errors().size(), 1u) << desktop_.Describe();

  form1().CompareWithArchiveRun(Sample("2024-01-10.pzd"), "");  // not stored: the file runs
  EXPECT_EQ(desktop_.errors().size(), 1u) << desktop_.Describe();
  EXPECT_TRUE(insight().comparing());
  EXPECT_NE(difference_of("Softening level", "Ring 4"), 0.0) << "the file's own run";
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

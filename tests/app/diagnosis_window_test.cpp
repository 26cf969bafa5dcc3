// View > "Diagnosis..." of the run last completed: the verdicts, the index table with the
// furnace's history from the open archive, and the two charts with the capped rings marked.

#include "app/insight/diagnosis_window.h"

#include <gtest/gtest.h>

#include <QAbstractSeries>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QListWidget>
#include <QScatterSeries>
#include <QSignalSpy>
#include <QTableWidget>

#include "app/archive/archive_window.h"
#include "app/insight/run_insight.h"
#include "app/main_window_fixture.h"
#include "data/calc_state.h"
#include "support/paths.h"

namespace cz::testing {
namespace {

class DiagnosisWindowTest : public MainWindowTest {
 protected:
  QString Sample(const char* name) { return QString::fromStdString(SamplePath(name)); }

  DiagnosisWindow& ShowFor(const char* sample) {
    Start();
    Load(Sample(sample));
    form1().Button1Click();
    form1().insight()->ShowDiagnosis();
    return *form1().insight()->diagnosis_window();
  }

  static QString VerdictText(DiagnosisWindow& w, int row) {
    auto* label = qobject_cast<QLabel*>(w.verdict_list()->itemWidget(w.verdict_list()->item(row)));
    return label == nullptr ? QString() : label->text();
  }

  static int TableRow(DiagnosisWindow& w, const QString& index) {
    for (int r = 0; r < w.index_table()->rowCount(); ++r) {
      if (w.index_table()->item(r, 0)->text() == index) return r;
    }
    return -1;
  }
};

// The start-up read of input.dat names no file in the state: the window names input.dat.
TEST_F(DiagnosisWindowTest, TheRunOfTheStartUpFileIsNamedInputDat) {
  Start();
  form1().Button1Click();
  form1().insight()->ShowDiagnosis();
  const QString title = form1().insight()->diagnosis_window()->windowTitle();
  EXPECT_TRUE(title.startsWith("Diagnosis - input.dat (2024-03-04 ")) << title.toStdString();
}

TEST_F(DiagnosisWindowTest, DilutedSampleShowsItsVerdictFirstInBoldWithItsDirection) {
  DiagnosisWindow& w = ShowFor("2023-12-03.pzd");
  ASSERT_TRUE(w.isVisible());
  EXPECT_TRUE(w.windowTitle().startsWith("Diagnosis - 2023-12-03.pzd"));
  ASSERT_GE(w.verdict_list()->count(), 1);
  const QString first = VerdictText(w, 0);
  EXPECT_TRUE(first.startsWith("<b>Punkt 1: CO+CO2 o 23,3 %")) << first.toStdString();
  EXPECT_TRUE(first.contains("<br>Point 1: CO+CO2 23.3 % below the top gas"));
  EXPECT_TRUE(first.contains("Charging programme: check the probe and repeat the measurement"));
  EXPECT_TRUE(w.summary_label()->text().contains("too little history"));
}

TEST_F(DiagnosisWindowTest, IndexTableHasValueUnitThresholdAndBasis) {
  DiagnosisWindow& w = ShowFor("2023-11-05.pzd");
  EXPECT_EQ(w.index_table()->columnCount(), static_cast<int>(DiagnosisTableColumns().size()));
  const int row = TableRow(w, "centre_difference");
  ASSERT_GE(row, 0);
  EXPECT_EQ(w.index_table()->item(row, 1)->text(), "14.25");
  EXPECT_EQ(w.index_table()->item(row, 2)->text(), "points");
  EXPECT_TRUE(w.index_table()->item(row, 3)->text().startsWith("at least 20"));
  EXPECT_TRUE(w.index_table()->item(row, 3)->text().endsWith("[judgement]"));
  EXPECT_TRUE(w.index_table()->item(row, 4)->text().startsWith("judgement: "));
  // A judged threshold stands out from a design figure.
  const int count = TableRow(w, "coke_window_count");
  ASSERT_GE(count, 0);
  EXPECT_EQ(w.index_table()->item(count, 3)->text(), "below 1 [design]");
  EXPECT_NE(w.index_table()->item(row, 3)->foreground().color(),
            w.index_table()->item(count, 3)->foreground().color());
  EXPECT_TRUE(w.index_table()->item(row, 5)->text().isEmpty());  // no history open
}

TEST_F(DiagnosisWindowTest, ChartsShowEightPointsAndMarkTheRingsAtACap) {
  DiagnosisWindow& w = ShowFor("2023-11-05.pzd");
  const QList<QAbstractSeries*> gas = w.gas_chart()->chart()->series();
  ASSERT_EQ(gas.size(), 2);
  EXPECT_EQ(static_cast<QXYSeries*>(gas[0])->count(), 8);
  const QList<QAbstractSeries*> levels = w.level_chart()->chart()->series();
  ASSERT_EQ(levels.size(), 3);
  // The reference's rings 3-8 start their marches at the reserve zone's cap, 21.6 m: marked at
  // their softening levels.
  const auto* capped = static_cast<QScatterSeries*>(levels[2]);
  ASSERT_EQ(capped->count(), 6);
  EXPECT_EQ(capped->at(0).x(), 3.0);
  EXPECT_DOUBLE_EQ(capped->at(0).y(), state().softening_level[3]);
}

// 21 runs on the days before the reference's data date, open in the archive window: the
// furnace's history of the reference's diagnosis.
TEST_F(DiagnosisWindowTest, OpenArchiveIsTheFurnacesHistory) {
  Start();
  QStringList files;
  for (int day = 1; day <= 21; ++day) {
    // The reference's gas, its axis temperature a little different each day (degC).
    files << SampleVariant(QString("history-%1.pzd").arg(day),
                           {{240, QString::number(700 + day)},
                            {302, QString::number(45235.34375 - day, 'f', 5) + " line 302"}});
  }
  QSignalSpy finished(&form1().OpenArchiveFiles(files), &ArchiveWindow::RunFinished);
  ASSERT_TRUE(finished.count() > 0 || finished.wait(120000));
  Load(Sample("2023-11-05.pzd"));
  form1().Button1Click();
  form1().insight()->ShowDiagnosis();
  DiagnosisWindow& w = *form1().insight()->diagnosis_window();
  EXPECT_TRUE(w.summary_label()->text().contains("Furnace history: 21 runs in the 30 days"))
      << w.summary_label()->text().toStdString();
  // The headline: the run's judged indices against the history, the same gas every day.
  EXPECT_TRUE(w.summary_label()->text().contains(
      "Centre difference 14.25 points: 0.00 points above this furnace's 30-day median 14.25 "
      "(spread 0.00, 21 runs)"))
      << w.summary_label()->text().toStdString();
  // The same gas every day: the centre difference's median is the reference's, spread 0.
  const int row = TableRow(w, "centre_difference");
  ASSERT_GE(row, 0);
  EXPECT_EQ(w.index_table()->item(row, 5)->text(), "14.25");
  EXPECT_EQ(w.index_table()->item(row, 6)->text(), "0.00");
  // The axis at 701 to 721 degC: its median ratio below the reference's 720 degC one.
  const int axis = TableRow(w, "axis_temp_ratio");
  ASSERT_GE(axis, 0);
  EXPECT_FALSE(w.index_table()->item(axis, 5)->text().isEmpty());
}

}  // namespace
}  // namespace cz::testing

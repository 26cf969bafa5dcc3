// View > "Diagnosis..." of the run last completed: the verdicts, the index table with the
// furnace's history from the open archive, and the two charts with the capped rings marked.

#include "app/diagnosis_window.h"

#include <gtest/gtest.h>

#include <QAbstractSeries>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QListWidget>
#include <QScatterSeries>
#include <QTableWidget>

#include "app/main_window_fixture.h"
#include "app/run_insight.h"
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
  EXPECT_TRUE(w.index_table()->item(row, 4)->text().startsWith("judgement: "));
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

}  // namespace
}  // namespace cz::testing

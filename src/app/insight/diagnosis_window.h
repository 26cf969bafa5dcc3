#pragma once
// The "Diagnosis" window of the run last completed: the verdicts (Polish in bold, the English
// line under it, the direction for the charging programme, each judged index against the
// furnace's history), the table of indices with their thresholds, bases and the furnace's
// median and spread, a chart of the CO utilisation and the temperature ratio over the eight
// probe points, and the softening and melting levels over the radius with the capped rings
// marked.

#include <QDialog>

#include "diagnosis/diagnosis.h"

class QLabel;
class QListWidget;
class QTableWidget;

class QChartView;

namespace cz {

class DiagnosisWindow : public QDialog {
  Q_OBJECT

 public:
  explicit DiagnosisWindow(QWidget* parent = nullptr);

  void ShowDiagnosis(const Diagnosis& diagnosis);

  QLabel* summary_label() const { return summary_; }
  QListWidget* verdict_list() const { return verdicts_; }
  QTableWidget* index_table() const { return indices_; }
  QChartView* gas_chart() const { return gas_chart_; }
  QChartView* level_chart() const { return level_chart_; }

 private:
  QLabel* summary_ = nullptr;
  QListWidget* verdicts_ = nullptr;
  QTableWidget* indices_ = nullptr;
  QChartView* gas_chart_ = nullptr;
  QChartView* level_chart_ = nullptr;
};

// The columns of the index table: "Index", "Value", "Unit", "Threshold", "Basis", "Median",
// "Spread".
QStringList DiagnosisTableColumns();

}  // namespace cz

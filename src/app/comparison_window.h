#pragma once
// The comparison of the current run with another: every figure of the ring details of both
// runs and their difference, the largest relative changes first.

#include <QDialog>
#include <QString>

#include "report/ring_comparison.h"

class QLabel;
class QTableWidget;

namespace cz {

class ComparisonWindow : public QDialog {
  Q_OBJECT

 public:
  explicit ComparisonWindow(QWidget* parent = nullptr);

  // `rows` of CompareRuns(other, this run): first = the other run, second = this run.
  void ShowComparison(const std::vector<ComparisonRow>& rows, const QString& this_run,
                      const QString& other_run);

  QTableWidget* table() const { return table_; }
  QLabel* heading() const { return heading_; }

 private:
  QLabel* heading_ = nullptr;
  QTableWidget* table_ = nullptr;
};

}  // namespace cz

#pragma once
// The comparison of the current run with another: every figure of the ring details of both
// runs, the signed change against the base the user chooses (the other run or this one) and
// the signed relative change, the largest relative changes first.

#include <memory>
#include <vector>

#include <QDialog>
#include <QString>
#include <QStringList>

#include "data/calc_state.h"
#include "report/ring_comparison.h"

class QComboBox;
class QLabel;
class QTableWidget;

namespace cz {

class ComparisonWindow : public QDialog {
  Q_OBJECT

 public:
  // Which run the change is taken from: B - A with A the base.
  enum class Base { kOtherRun, kThisRun };

  explicit ComparisonWindow(QWidget* parent = nullptr);
  ~ComparisonWindow() override;

  // Both runs with their names (file and data date); the table against the base chosen.
  void ShowComparison(const CalcState& this_run, const QString& this_name,
                      const CalcState& other_run, const QString& other_name);
  void SetBase(Base base);
  Base base() const { return base_; }

  // The rows shown, A the base; and the same as text lines (the printed report's section).
  const std::vector<ComparisonRow>& rows() const { return rows_; }
  QStringList TextLines() const;

  QTableWidget* table() const { return table_; }
  QLabel* heading() const { return heading_; }
  QComboBox* base_box() const { return base_box_; }

 private:
  void ShowRows();
  QString BaseName() const;
  QString ComparedName() const;

  QLabel* heading_ = nullptr;
  QComboBox* base_box_ = nullptr;
  QTableWidget* table_ = nullptr;
  Base base_ = Base::kOtherRun;
  std::unique_ptr<CalcState> this_run_;
  std::unique_ptr<CalcState> other_run_;
  QString this_name_;
  QString other_name_;
  std::vector<ComparisonRow> rows_;
};

}  // namespace cz

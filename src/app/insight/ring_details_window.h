#pragma once
// The "Ring details" window: the run's figures behind the picture, one tab per table, one
// column per probe point or ring, each figure's meaning as its tooltip, and the line that says
// which levels sit at their caps.

#include <QDialog>

#include "report/ring_details.h"

class QLabel;
class QTabWidget;
class QTableWidget;

namespace cz {

class RingDetailsWindow : public QDialog {
  Q_OBJECT

 public:
  explicit RingDetailsWindow(QWidget* parent = nullptr);

  // Shows these details (those of the run last completed).
  void ShowDetails(const RingDetails& details);

  QTabWidget* tabs() const { return tabs_; }
  QLabel* caps_label() const { return caps_; }

 private:
  QTabWidget* tabs_ = nullptr;
  QLabel* caps_ = nullptr;
};

// A table of one details table: a row per figure ("label [unit]"), a column per point or ring.
QTableWidget* NewDetailsTableWidget(const DetailsTable& table, QWidget* parent);

}  // namespace cz

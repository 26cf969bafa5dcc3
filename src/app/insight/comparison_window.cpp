#include "app/insight/comparison_window.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/screen_fit.h"
#include "report/ring_details.h"

namespace cz {
namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

void SetRow(QTableWidget& table, int r, const ComparisonRow& row) {
  const QString tip =
      Text(row.meaning) + QStringLiteral(" (") + Text(row.field) + QStringLiteral(")");
  const QStringList texts = {Text(row.label),
                             Text(row.column),
                             Text(row.unit),
                             Text(FirstText(row)),
                             Text(SecondText(row)),
                             Text(DifferenceText(row)),
                             Text(RelativeChangeText(row))};
  for (int c = 0; c < texts.size(); ++c) {
    auto* item = new QTableWidgetItem(texts[c]);
    if (c >= 3) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    item->setToolTip(tip);
    table.setItem(r, c, item);
  }
}

}  // namespace

ComparisonWindow::ComparisonWindow(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Comparison of two runs"));
  auto* layout = new QVBoxLayout(this);
  heading_ = new QLabel(this);
  heading_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  base_box_ = new QComboBox(this);
  base_box_->addItems({QStringLiteral("the other run"), QStringLiteral("this run")});
  auto* base_row = new QFormLayout;
  base_row->addRow(QStringLiteral("&Base A:"), base_box_);
  table_ = new QTableWidget(0, 7, this);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->hide();
  layout->addLayout(base_row);
  layout->addWidget(heading_);
  layout->addWidget(table_);
  resize(900, 560);
  FitOnScreen(*this);
  connect(base_box_, &QComboBox::currentIndexChanged, this,
          [this](int index) { SetBase(index == 1 ? Base::kThisRun : Base::kOtherRun); });
}

ComparisonWindow::~ComparisonWindow() = default;

void ComparisonWindow::ShowComparison(const CalcState& this_run, const QString& this_name,
                                      const CalcState& other_run, const QString& other_name) {
  this_run_ = std::make_unique<CalcState>(this_run);
  other_run_ = std::make_unique<CalcState>(other_run);
  this_name_ = this_name;
  other_name_ = other_name;
  ShowRows();
}

void ComparisonWindow::SetBase(Base base) {
  base_ = base;
  const int index = base == Base::kThisRun ? 1 : 0;
  if (base_box_->currentIndex() != index) base_box_->setCurrentIndex(index);  // comes back here
  ShowRows();
}

QString ComparisonWindow::BaseName() const {
  return base_ == Base::kThisRun ? QStringLiteral("this run, ") + this_name_
                                 : QStringLiteral("the other run, ") + other_name_;
}

QString ComparisonWindow::ComparedName() const {
  return base_ == Base::kThisRun ? QStringLiteral("the other run, ") + other_name_
                                 : QStringLiteral("this run, ") + this_name_;
}

void ComparisonWindow::ShowRows() {
  if (!this_run_ || !other_run_) return;
  const bool this_is_base = base_ == Base::kThisRun;
  rows_ =
      this_is_base ? CompareRuns(*this_run_, *other_run_) : CompareRuns(*other_run_, *this_run_);
  heading_->setText(QStringLiteral("A (base): %1\nB: %2\n%3\nThe other run is drawn in grey "
                                   "dashes in the picture.")
                        .arg(BaseName(), ComparedName(), QString::fromUtf8(kChangeRule)));
  table_->clearContents();
  table_->setRowCount(static_cast<int>(rows_.size()));
  table_->setHorizontalHeaderLabels({QStringLiteral("Figure"), QStringLiteral("Point / ring"),
                                     QStringLiteral("Unit"), QStringLiteral("A (base)"),
                                     QStringLiteral("B"), QStringLiteral("Change B - A"),
                                     QStringLiteral("(B - A) / |A|")});
  for (std::size_t r = 0; r < rows_.size(); ++r) SetRow(*table_, static_cast<int>(r), rows_[r]);
  table_->resizeColumnsToContents();
}

QStringList ComparisonWindow::TextLines() const {
  QStringList lines;
  if (!this_run_ || !other_run_) return lines;
  for (const std::string& line :
       ComparisonText(rows_, BaseName().toStdString(), ComparedName().toStdString())) {
    lines.append(QString::fromStdString(line));
  }
  return lines;
}

}  // namespace cz

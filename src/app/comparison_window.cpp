#include "app/comparison_window.h"

#include <cmath>

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/screen_fit.h"
#include "report/ring_details.h"

namespace cz {
namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

QString ChangeText(double relative_change) {
  if (std::isinf(relative_change)) return QStringLiteral("n/a");
  return Text(FixedText(100.0 * relative_change, 1)) + QStringLiteral(" %");
}

void SetRow(QTableWidget& table, int r, const ComparisonRow& row) {
  const QString tip =
      Text(row.meaning) + QStringLiteral(" (") + Text(row.field) + QStringLiteral(")");
  const QStringList texts = {Text(row.label),
                             Text(row.column),
                             Text(row.unit),
                             Text(FixedText(row.second, row.decimals)),
                             Text(FixedText(row.first, row.decimals)),
                             Text(FixedText(row.difference, row.decimals)),
                             ChangeText(row.relative_change)};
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
  table_ = new QTableWidget(0, 7, this);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->hide();
  layout->addWidget(heading_);
  layout->addWidget(table_);
  resize(860, 520);
  FitOnScreen(*this);
}

void ComparisonWindow::ShowComparison(const std::vector<ComparisonRow>& rows,
                                      const QString& this_run, const QString& other_run) {
  heading_->setText(QStringLiteral("This run: %1\nOther run: %2 (grey dashes in the picture)")
                        .arg(this_run, other_run));
  table_->clearContents();
  table_->setRowCount(static_cast<int>(rows.size()));
  table_->setHorizontalHeaderLabels({QStringLiteral("Figure"), QStringLiteral("Point / ring"),
                                     QStringLiteral("Unit"), QStringLiteral("This run"),
                                     QStringLiteral("Other run"), QStringLiteral("This - other"),
                                     QStringLiteral("Change")});
  for (std::size_t r = 0; r < rows.size(); ++r) SetRow(*table_, static_cast<int>(r), rows[r]);
  table_->resizeColumnsToContents();
}

}  // namespace cz

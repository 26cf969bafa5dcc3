#include "app/insight/ring_details_window.h"

#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/screen_fit.h"

namespace cz {
namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

QString RowHeading(const DetailsRow& row) {
  return Text(row.label) + QStringLiteral(" [") + Text(row.unit) + QStringLiteral("]");
}

// What a figure is, for its tooltip: the meaning, the unit and the state field behind it.
QString RowToolTip(const DetailsRow& row) {
  return Text(row.meaning) + QStringLiteral(" (") + Text(row.unit) + QStringLiteral("; ") +
         Text(row.field) + QStringLiteral(")");
}

}  // namespace

QTableWidget* NewDetailsTableWidget(const DetailsTable& table, QWidget* parent) {
  auto* widget = new QTableWidget(static_cast<int>(table.rows.size()),
                                  static_cast<int>(table.columns.size()), parent);
  widget->setEditTriggers(QAbstractItemView::NoEditTriggers);
  QStringList columns;
  for (const std::string& column : table.columns) columns << Text(column);
  widget->setHorizontalHeaderLabels(columns);
  for (int r = 0; r < widget->rowCount(); ++r) {
    const DetailsRow& row = table.rows[static_cast<std::size_t>(r)];
    auto* heading = new QTableWidgetItem(RowHeading(row));
    heading->setToolTip(RowToolTip(row));
    widget->setVerticalHeaderItem(r, heading);
    for (int c = 0; c < widget->columnCount() && c < static_cast<int>(row.texts.size()); ++c) {
      auto* item = new QTableWidgetItem(Text(row.texts[static_cast<std::size_t>(c)]));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      item->setToolTip(RowToolTip(row));
      widget->setItem(r, c, item);
    }
  }
  widget->resizeColumnsToContents();
  return widget;
}

RingDetailsWindow::RingDetailsWindow(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Ring details"));
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabWidget(this);
  caps_ = new QLabel(this);
  caps_->setWordWrap(true);
  layout->addWidget(tabs_);
  layout->addWidget(caps_);
  resize(1000, 360);
  FitOnScreen(*this);
}

void RingDetailsWindow::ShowDetails(const RingDetails& details) {
  while (tabs_->count() > 0) {
    QWidget* page = tabs_->widget(0);
    tabs_->removeTab(0);
    delete page;
  }
  for (const DetailsTable& table : details.tables) {
    tabs_->addTab(NewDetailsTableWidget(table, tabs_), Text(table.title));
  }
  caps_->setText(Text(details.caps_line));
}

}  // namespace cz

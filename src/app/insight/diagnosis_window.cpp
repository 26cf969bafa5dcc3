#include "app/insight/diagnosis_window.h"

#include <QChart>
#include <QChartView>
#include <QColor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QScatterSeries>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "diagnosis/diagnosis_text.h"

namespace cz {
namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// The threshold and basis of a judged index: a dark orange, legible on white.
const QColor kJudgementColour(150, 75, 0);

// The verdict's lines as rich text: the Polish in bold, the English, the direction, the history.
QString VerdictHtml(const Verdict& v) {
  QString html = QStringLiteral("<b>") + Text(v.polish).toHtmlEscaped() + QStringLiteral("</b>");
  html += QStringLiteral("<br>") + Text(v.english).toHtmlEscaped();
  if (!v.direction.empty()) {
    html += QStringLiteral("<br><i>Charging programme: ") + Text(v.direction).toHtmlEscaped() +
            QStringLiteral("</i>");
  }
  for (const std::string& h : v.history) {
    html += QStringLiteral("<br>History: ") + Text(h).toHtmlEscaped();
  }
  return html;
}

int DecimalsOf(const DiagnosisIndex& index) {
  if (index.unit == "none") return 0;
  return index.unit == "dimensionless" ? 3 : 2;
}

void FillIndexTable(QTableWidget& table, const Diagnosis& d) {
  table.clearContents();
  table.setRowCount(static_cast<int>(d.indices.size()));
  for (int r = 0; r < table.rowCount(); ++r) {
    const DiagnosisIndex& i = d.indices[static_cast<std::size_t>(r)];
    const IndexBaseline* b = d.baseline.Find(i.name);
    const int decimals = DecimalsOf(i);
    const QStringList cells = {Text(i.name),
                               Text(DiagnosisNumber(i.value, decimals)),
                               Text(i.unit),
                               Text(ThresholdCell(i.name)),
                               Text(BasisCell(i.name)),
                               b ? Text(DiagnosisNumber(b->median, decimals)) : QString(),
                               b ? Text(DiagnosisNumber(b->spread, decimals)) : QString()};
    const bool judged = RestsOnJudgement(i.name);
    for (int c = 0; c < cells.size(); ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      // The threshold and basis cells may be cut short: their whole text in the tooltip.
      const bool long_text = (c == 3 || c == 4) && !cells[c].isEmpty();
      item->setToolTip(long_text ? cells[c] : Text(i.meaning));
      if (c == 1 || c >= 5) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // A threshold of this system's choosing stands out from the design's figures.
      if (judged && (c == 3 || c == 4)) item->setForeground(kJudgementColour);
      table.setItem(r, c, item);
    }
  }
  table.resizeColumnsToContents();
  // The bases are sentences: a narrower column, the whole text in the tooltip of the row.
  table.setColumnWidth(3, std::min(table.columnWidth(3), 260));
  table.setColumnWidth(4, std::min(table.columnWidth(4), 380));
}

QLineSeries* RingSeries(const QString& name, const Array1<double, 8>& values) {
  auto* series = new QLineSeries;
  series->setName(name);
  for (std::size_t k = 1; k <= 8; ++k) {
    if (std::isfinite(values[k])) series->append(static_cast<double>(k), values[k]);
  }
  return series;
}

QValueAxis* PointAxis(const QString& title) {
  auto* axis = new QValueAxis;
  axis->setRange(1, 8);
  axis->setTickCount(8);
  axis->setLabelFormat(QStringLiteral("%d"));
  axis->setTitleText(title);
  return axis;
}

// CO utilisation (%, left axis) and temperature over the area mean (right axis) at points 1-8.
QChart* GasChart(const Diagnosis& d) {
  auto* chart = new QChart;
  chart->setTitle(QStringLiteral("Gas over the radius"));
  QLineSeries* eta = RingSeries(QStringLiteral("CO utilisation, %"), d.rings.co_utilisation);
  QLineSeries* ratio = RingSeries(QStringLiteral("T / area mean"), d.rings.temp_ratio);
  chart->addSeries(eta);
  chart->addSeries(ratio);
  QValueAxis* x = PointAxis(QStringLiteral("probe point (1 axis, 8 wall)"));
  auto* left = new QValueAxis;
  left->setTitleText(QStringLiteral("CO utilisation, %"));
  auto* right = new QValueAxis;
  right->setTitleText(QStringLiteral("T / mean"));
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(left, Qt::AlignLeft);
  chart->addAxis(right, Qt::AlignRight);
  eta->attachAxis(x);
  eta->attachAxis(left);
  ratio->attachAxis(x);
  ratio->attachAxis(right);
  left->applyNiceNumbers();
  right->applyNiceNumbers();
  return chart;
}

// The softening and melting levels (m below the top of the throat, downward) over rings 1-8,
// the rings at a cap marked with squares: at the softening level for a ring whose reserve zone
// or softening level is at its cap (the march started or ended there), at the melting level for
// a melting level at its cap.
QChart* LevelChart(const Diagnosis& d) {
  auto* chart = new QChart;
  chart->setTitle(QStringLiteral("Zone over the radius"));
  QLineSeries* softening = RingSeries(QStringLiteral("softening level"), d.rings.softening);
  QLineSeries* melting = RingSeries(QStringLiteral("melting level"), d.rings.melting);
  auto* capped = new QScatterSeries;
  capped->setName(QStringLiteral("ring at a cap"));
  capped->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
  capped->setMarkerSize(11);
  capped->setColor(Qt::red);
  for (std::size_t k = 1; k <= 8; ++k) {
    if (d.rings.softening_capped[k] || d.rings.reserve_capped[k]) {
      capped->append(static_cast<double>(k), d.rings.softening[k]);
    }
    if (d.rings.melting_capped[k]) capped->append(static_cast<double>(k), d.rings.melting[k]);
  }
  chart->addSeries(softening);
  chart->addSeries(melting);
  chart->addSeries(capped);
  QValueAxis* x = PointAxis(QStringLiteral("ring (1 axis, 8 wall)"));
  auto* y = new QValueAxis;
  y->setTitleText(QStringLiteral("depth, m"));
  y->setReverse(true);
  double top = 26, bottom = 0;
  for (std::size_t k = 1; k <= 8; ++k) {
    if (std::isfinite(d.rings.softening[k])) top = std::min(top, d.rings.softening[k]);
    if (std::isfinite(d.rings.melting[k])) bottom = std::max(bottom, d.rings.melting[k]);
  }
  // Whole metres in steps of 2 m (4 m for a zone taller than 12 m), with a little room above
  // and below the zone.
  const double step = bottom - std::min(top, bottom) > 12 ? 4 : 2;
  const double from = step * std::floor((std::min(top, bottom) - 0.5) / step);
  const double to = step * std::ceil((bottom + 0.5) / step);
  y->setRange(from, to);
  y->setTickCount(static_cast<int>(std::lround((to - from) / step)) + 1);
  y->setLabelFormat(QStringLiteral("%.0f"));
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  for (QAbstractSeries* s : chart->series()) {
    s->attachAxis(x);
    s->attachAxis(y);
  }
  return chart;
}

QChartView* NewChartView(QWidget* parent) {
  auto* view = new QChartView(parent);
  view->setRenderHint(QPainter::Antialiasing);
  view->setMinimumSize(380, 260);
  return view;
}

void Replace(QChartView& view, QChart* chart) {
  QChart* old = view.chart();
  view.setChart(chart);
  delete old;
}

}  // namespace

QStringList DiagnosisTableColumns() {
  return {QStringLiteral("Index"),     QStringLiteral("Value"), QStringLiteral("Unit"),
          QStringLiteral("Threshold"), QStringLiteral("Basis"), QStringLiteral("Median"),
          QStringLiteral("Spread")};
}

DiagnosisWindow::DiagnosisWindow(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Diagnosis"));
  summary_ = new QLabel(this);
  summary_->setWordWrap(true);
  verdicts_ = new QListWidget(this);
  verdicts_->setWordWrap(true);
  indices_ = new QTableWidget(0, static_cast<int>(DiagnosisTableColumns().size()), this);
  indices_->setHorizontalHeaderLabels(DiagnosisTableColumns());
  indices_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  indices_->verticalHeader()->setVisible(false);
  gas_chart_ = NewChartView(this);
  level_chart_ = NewChartView(this);

  auto* charts = new QHBoxLayout;
  charts->addWidget(gas_chart_);
  charts->addWidget(level_chart_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(summary_);
  layout->addWidget(verdicts_, 2);
  layout->addLayout(charts, 3);
  layout->addWidget(indices_, 3);
  auto* marks = new QLabel(Text(kJudgementNote), this);
  marks->setWordWrap(true);
  layout->addWidget(marks);
  resize(1200, 1000);
}

void DiagnosisWindow::ShowDiagnosis(const Diagnosis& d) {
  // The headline: this run's judged indices against the furnace's own history.
  QString history;
  for (const std::string& h : HistoryLines(d)) {
    history += QStringLiteral("<br>") + Text(h).toHtmlEscaped();
  }
  summary_->setText(QStringLiteral("Zone shape: <b>%1</b> &nbsp; Root at the wall: %2 &nbsp; %3%4")
                        .arg(Text(ShapeClassName(d.shape_class)),
                             d.root_section.empty()
                                 ? QStringLiteral("not known (the wall ring is at a cap)")
                                 : Text(d.root_section),
                             Text(BaselineLine(d.baseline)).toHtmlEscaped(), history));
  verdicts_->clear();
  for (const Verdict& v : d.verdicts) {
    auto* item = new QListWidgetItem(verdicts_);
    auto* label = new QLabel(VerdictHtml(v), verdicts_);
    label->setWordWrap(true);
    label->setContentsMargins(6, 4, 6, 4);
    item->setData(Qt::UserRole, Text(v.code));
    // The label's height at the list's width, so that a long verdict wraps without a gap.
    const int width = std::max({200, verdicts_->viewport()->width(), this->width() - 40}) - 12;
    item->setSizeHint(QSize(width, label->heightForWidth(width) + 8));
    verdicts_->setItemWidget(item, label);
  }
  FillIndexTable(*indices_, d);
  Replace(*gas_chart_, GasChart(d));
  Replace(*level_chart_, LevelChart(d));
}

}  // namespace cz

#include "trend/trend_chart.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QDateTime>
#include <QDateTimeAxis>
#include <QFile>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QImage>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPdfWriter>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QValueAxis>

#include "platform/iso_date_time.h"
#include "platform/number_format.h"
#include "run/saved_file.h"

namespace cz {
namespace {

constexpr double kMillisecondsPerDay = 86400000.0;

// Up to this many points in all, each point is drawn as a dot on its line; more would hide the
// lines under dots and slow the drawing.
constexpr std::size_t kMaxPointsWithDots = 600;

QColor ColourOf(TrendQuantity quantity) {
  switch (quantity) {
    case TrendQuantity::kZoneTop:
      return QColor(0xd6, 0x27, 0x28);
    case TrendQuantity::kZoneFoot:
      return QColor(0x8c, 0x1c, 0x13);
    case TrendQuantity::kReserveZoneAxis:
      return QColor(0x1f, 0x77, 0xb4);
    case TrendQuantity::kReserveZoneWall:
      return QColor(0x17, 0xbe, 0xcf);
    case TrendQuantity::kActiveHeight:
      return QColor(0x2c, 0xa0, 0x2c);
    case TrendQuantity::kWindowCount:
      return QColor(0x94, 0x67, 0xbd);
    case TrendQuantity::kWindowArea:
      return QColor(0xe3, 0x77, 0xc2);
    case TrendQuantity::kFlameTemp:
      return QColor(0xff, 0x7f, 0x0e);
    case TrendQuantity::kHotMetal:
      return QColor(0x7f, 0x7f, 0x7f);
  }
  return Qt::black;
}

// Decimals of a value in a tooltip, as the results text writes the quantity.
int DecimalsOf(TrendQuantity quantity) {
  switch (quantity) {
    case TrendQuantity::kWindowCount:
    case TrendQuantity::kFlameTemp:
    case TrendQuantity::kHotMetal:
      return 0;
    default:
      return 2;
  }
}

const char* UnitOf(TrendAxis axis) {
  switch (axis) {
    case TrendAxis::kDepth:
    case TrendAxis::kHeight:
      return " m";
    case TrendAxis::kWindowCount:
      return "";
    case TrendAxis::kWindowArea:
      return " m2";
    case TrendAxis::kFlameTemp:
      return " degC";
    case TrendAxis::kHotMetal:
      return " t/day";
  }
  return "";
}

double ValueOfRow(const ArchiveRow& row, TrendQuantity quantity) {
  const TrendSeries series = SeriesOf({row}, quantity);
  if (series.segments.empty()) return std::numeric_limits<double>::quiet_NaN();
  return series.segments.front().front().value;
}

}  // namespace

qreal ChartTimeOf(double days) {
  const double whole_days = std::floor(days);
  const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(whole_days));
  const int milliseconds = static_cast<int>(std::lround((days - whole_days) * kMillisecondsPerDay));
  const QDateTime local(date, QTime(0, 0).addMSecs(std::min(milliseconds, 86399999)));
  return static_cast<qreal>(local.toMSecsSinceEpoch());
}

TrendChart::TrendChart() {
  for (const TrendQuantityInfo& info : TrendQuantities()) shown_[info.quantity] = true;
  legend()->setAlignment(Qt::AlignBottom);
  setMargins(QMargins(6, 6, 6, 6));
  CreateAxes();
}

// The time axis is made anew with each set of rows: an axis laid out once over an empty chart
// shown on screen would otherwise keep no room for its labels.
void TrendChart::CreateTimeAxis() {
  if (time_axis_ != nullptr) {
    removeAxis(time_axis_);
    delete time_axis_;
  }
  time_axis_ = new QDateTimeAxis(this);
  time_axis_->setFormat("yyyy-MM-dd");
  time_axis_->setTitleText("Data date");
  time_axis_->setTickCount(7);
  addAxis(time_axis_, Qt::AlignBottom);
}

void TrendChart::CreateAxes() {
  CreateTimeAxis();
  const std::vector<std::pair<TrendAxis, Qt::Alignment>> places = {
      {TrendAxis::kDepth, Qt::AlignLeft},        {TrendAxis::kHeight, Qt::AlignLeft},
      {TrendAxis::kWindowCount, Qt::AlignRight}, {TrendAxis::kWindowArea, Qt::AlignRight},
      {TrendAxis::kFlameTemp, Qt::AlignRight},   {TrendAxis::kHotMetal, Qt::AlignLeft}};
  for (const auto& [axis, alignment] : places) {
    auto* value_axis = new QValueAxis(this);
    value_axis->setTitleText(AxisTitle(axis));
    value_axis->setLabelFormat(axis == TrendAxis::kWindowCount ? "%.0f" : "%.1f");
    // Depths grow downwards, as in the furnace.
    value_axis->setReverse(axis == TrendAxis::kDepth);
    addAxis(value_axis, alignment);
    value_axes_[axis] = value_axis;
  }
  mark_axis_ = new QValueAxis(this);
  mark_axis_->setRange(0, 1);
  mark_axis_->setVisible(false);
  addAxis(mark_axis_, Qt::AlignRight);
}

QValueAxis* TrendChart::AxisOf(TrendAxis axis) const { return value_axes_.at(axis); }

void TrendChart::ClearSeries() {
  row_marks_.clear();
  marked_row_.reset();
  drawn_.clear();
  removeAllSeries();
}

void TrendChart::SetRows(const std::vector<ArchiveRow>& rows) {
  ClearSeries();
  CreateTimeAxis();
  rows_ = rows;
  std::size_t total_points = 0;
  std::vector<TrendSeries> all;
  for (const TrendQuantityInfo& info : TrendQuantities()) {
    all.push_back(SeriesOf(rows_, info.quantity));
    for (const TrendSegment& segment : all.back().segments) total_points += segment.size();
  }
  for (std::size_t q = 0; q < all.size(); ++q) {
    const TrendQuantityInfo& info = TrendQuantities()[q];
    // A quantity with no point keeps its legend entry through an empty series.
    if (all[q].segments.empty()) AddSegment(info, {}, true, total_points);
    for (std::size_t s = 0; s < all[q].segments.size(); ++s) {
      AddSegment(info, all[q].segments[s], s == 0, total_points);
    }
  }
  AddMarks(Outcome::kWarning, QColor(0xf0, 0xa0, 0x00));
  AddMarks(Outcome::kError, QColor(0xc0, 0x00, 0x00));
  FitAxes();
}

void TrendChart::AddSegment(const TrendQuantityInfo& info, const TrendSegment& segment, bool first,
                            std::size_t total_points) {
  auto* series = new QLineSeries();
  series->setName(info.name);
  QPen pen(ColourOf(info.quantity));
  pen.setWidthF(1.5);
  series->setPen(pen);
  series->setColor(ColourOf(info.quantity));
  series->setPointsVisible(total_points <= kMaxPointsWithDots);
  series->setMarkerSize(6);
  QList<QPointF> points;
  points.reserve(static_cast<qsizetype>(segment.size()));
  DrawnSeries drawn{info.quantity, {}};
  drawn.rows.reserve(segment.size());
  for (const TrendPoint& point : segment) {
    points.append(QPointF(ChartTimeOf(point.date), point.value));
    drawn.rows.push_back(point.row);
  }
  series->replace(points);
  addSeries(series);
  series->attachAxis(time_axis_);
  series->attachAxis(AxisOf(info.axis));
  series->setVisible(shown_[info.quantity]);
  // One legend entry per quantity, however many pieces its line is broken into.
  for (QLegendMarker* marker : legend()->markers(series)) marker->setVisible(first);
  Track(series, std::move(drawn));
}

void TrendChart::AddMarks(Outcome outcome, const QColor& colour) {
  auto* series = new QScatterSeries();
  series->setName(outcome == Outcome::kWarning ? "Warning" : "Failed");
  series->setMarkerShape(outcome == Outcome::kWarning ? QScatterSeries::MarkerShapeTriangle
                                                      : QScatterSeries::MarkerShapeRectangle);
  series->setMarkerSize(9);
  series->setColor(colour);
  series->setBorderColor(colour.darker());
  DrawnSeries drawn{std::nullopt, {}};
  for (const TrendMark& mark : MarksOf(rows_)) {
    const bool failed = mark.outcome != Outcome::kWarning;
    if (failed != (outcome != Outcome::kWarning)) continue;
    series->append(ChartTimeOf(mark.date), 0.03);
    drawn.rows.push_back(mark.row);
  }
  addSeries(series);
  series->attachAxis(time_axis_);
  series->attachAxis(mark_axis_);
  Track(series, std::move(drawn));
}

void TrendChart::Track(QXYSeries* series, DrawnSeries drawn) {
  const std::optional<TrendQuantity> quantity = drawn.quantity;
  drawn_.emplace(series, std::move(drawn));
  connect(series, &QXYSeries::hovered, this,
          [this, series, quantity](const QPointF& point, bool entered) {
            if (const std::optional<std::size_t> row = RowAt(series, point)) {
              emit PointHovered(*row, PointText(*row, quantity), entered);
            }
          });
  connect(series, &QXYSeries::clicked, this, [this, series](const QPointF& point) {
    if (const std::optional<std::size_t> row = RowAt(series, point)) emit RowClicked(*row);
  });
  connect(series, &QXYSeries::doubleClicked, this, [this, series](const QPointF& point) {
    if (const std::optional<std::size_t> row = RowAt(series, point)) emit RowDoubleClicked(*row);
  });
}

// The row of the series' point nearest in time to `point`.
std::optional<std::size_t> TrendChart::RowAt(QXYSeries* series, const QPointF& point) const {
  const auto found = drawn_.find(series);
  if (found == drawn_.end() || found->second.rows.empty()) return std::nullopt;
  const QList<QPointF> points = series->points();
  const auto after = std::lower_bound(points.begin(), points.end(), point.x(),
                                      [](const QPointF& p, qreal x) { return p.x() < x; });
  qsizetype index = after - points.begin();
  if (index == points.size() ||
      (index > 0 && point.x() - points[index - 1].x() < points[index].x() - point.x())) {
    --index;
  }
  return found->second.rows[static_cast<std::size_t>(index)];
}

void TrendChart::FitAxes() {
  double first = std::numeric_limits<double>::infinity();
  double last = -first;
  std::map<TrendAxis, std::pair<double, double>> ranges;
  for (const auto& [series, drawn] : drawn_) {
    const bool shown = !drawn.quantity || shown_[*drawn.quantity];
    const QList<QPointF> points = series->points();
    for (qsizetype i = 0; i < points.size(); ++i) {
      const QPointF& point = points[i];
      // A file that was not read has no data date: its file time does not stretch the axis.
      if (!rows_[drawn.rows[static_cast<std::size_t>(i)]].dated_by_file_time) {
        first = std::min(first, point.x());
        last = std::max(last, point.x());
      }
      if (!drawn.quantity || !shown) continue;
      auto [range, inserted] =
          ranges.try_emplace(InfoOf(*drawn.quantity).axis, point.y(), point.y());
      range->second.first = std::min(range->second.first, point.y());
      range->second.second = std::max(range->second.second, point.y());
    }
  }
  if (!std::isfinite(first)) first = last = ChartTimeOf(45000);
  const double day = kMillisecondsPerDay;
  // At least a week in view, so that the date labels of the ticks differ.
  const double time_pad = std::max(0.02 * (last - first), 3.5 * day - (last - first) / 2);
  time_axis_->setRange(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(first - time_pad)),
                       QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(last + time_pad)));
  for (const auto& [axis, value_axis] : value_axes_) {
    const auto range = ranges.find(axis);
    double low = range == ranges.end() ? 0 : range->second.first;
    double high = range == ranges.end() ? 1 : range->second.second;
    // A margin of 5 % of the span, and at least 1 % of the values (a flat series of a few
    // thousand t/day gets nice ticks rather than ten labels of the same number).
    const double least = axis == TrendAxis::kWindowCount
                             ? 0.5
                             : std::max(0.05, 0.01 * std::max(std::fabs(low), std::fabs(high)));
    const double pad = std::max(0.05 * (high - low), least);
    value_axis->setRange(low - pad, high + pad);
    if (axis != TrendAxis::kWindowCount) value_axis->applyNiceNumbers();
    // An axis of hidden series only is hidden with them.
    bool any_shown = false;
    for (const TrendQuantityInfo& info : TrendQuantities()) {
      if (info.axis == axis && shown_[info.quantity]) any_shown = true;
    }
    value_axis->setVisible(any_shown);
  }
}

void TrendChart::SetShown(TrendQuantity quantity, bool shown) {
  shown_[quantity] = shown;
  for (const auto& [series, drawn] : drawn_) {
    if (drawn.quantity == quantity) series->setVisible(shown);
  }
  for (QScatterSeries* mark : row_marks_) {
    if (mark->property("quantity").toInt() == static_cast<int>(quantity)) mark->setVisible(shown);
  }
  FitAxes();
}

bool TrendChart::Shown(TrendQuantity quantity) const { return shown_.at(quantity); }

void TrendChart::MarkRow(std::optional<std::size_t> row) {
  for (QScatterSeries* mark : row_marks_) {
    removeSeries(mark);
    delete mark;
  }
  row_marks_.clear();
  marked_row_.reset();
  if (!row || *row >= rows_.size()) return;
  marked_row_ = row;
  for (const TrendQuantityInfo& info : TrendQuantities()) {
    const double value = ValueOfRow(rows_[*row], info.quantity);
    if (!std::isfinite(value)) continue;
    auto* mark = new QScatterSeries();
    mark->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    mark->setMarkerSize(13);
    mark->setColor(Qt::transparent);
    mark->setBorderColor(Qt::black);
    mark->setProperty("quantity", static_cast<int>(info.quantity));
    mark->append(ChartTimeOf(rows_[*row].date), value);
    addSeries(mark);
    mark->attachAxis(time_axis_);
    mark->attachAxis(AxisOf(info.axis));
    mark->setVisible(shown_[info.quantity]);
    for (QLegendMarker* marker : legend()->markers(mark)) marker->setVisible(false);
    row_marks_.push_back(mark);
  }
}

QString TrendChart::PointText(std::size_t row, std::optional<TrendQuantity> quantity) const {
  if (row >= rows_.size()) return {};
  const ArchiveRow& r = rows_[row];
  QString text = QString::fromStdString(FileNameOfRow(r)) + "\n" +
                 QString::fromStdString(FormatIsoDateTime(r.date)) +
                 (r.dated_by_file_time ? " (file time: the file was not read)" : "");
  if (quantity) {
    const TrendQuantityInfo& info = InfoOf(*quantity);
    const double value = ValueOfRow(r, *quantity);
    text += QString("\n%1: %2%3")
                .arg(info.name)
                .arg(QString::fromStdString(FormatFixed(value, 6, DecimalsOf(*quantity), {})))
                .arg(UnitOf(info.axis));
  } else {
    text += QString("\n%1: %2")
                .arg(OutcomeName(r.run.outcome))
                .arg(QString::fromStdString(r.run.error.empty() ? "" : r.run.error));
    for (const ShownWarning& warning : r.run.warnings) {
      text += "\n" + QString::fromStdString(warning.text);
    }
  }
  return text;
}

namespace {

// The path's last four characters in lower case (".svg", ".pdf" or another ending).
std::string LowerCaseEnding(const std::string& path) {
  std::string ending = path.size() < 4 ? path : path.substr(path.size() - 4);
  for (char& c : ending) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return ending;
}

// Why the chart could not be written at the path (in the file system's encoding), or an empty
// text when it was.
QString WhyChartNotWritten(QChart& chart, const std::string& native_path, QSize size) {
  const std::string ending = LowerCaseEnding(native_path);
  std::unique_ptr<QGraphicsScene> own_scene;
  QGraphicsScene* scene = chart.scene();
  if (scene == nullptr) {
    own_scene = std::make_unique<QGraphicsScene>();
    own_scene->addItem(&chart);
    scene = own_scene.get();
  }
  const QSizeF old_size = chart.size();
  const QPointF old_place = chart.pos();
  chart.setPos(0, 0);
  chart.resize(size);
  if (chart.layout() != nullptr) chart.layout()->activate();
  const QRectF source(0, 0, size.width(), size.height());
  const QRectF target = source;

  const QString reason = SaveWholeFile(native_path, [&](QIODevice& file) -> QString {
    if (ending == ".svg") {
      QSvgGenerator svg;
      svg.setOutputDevice(&file);
      svg.setSize(size);
      svg.setViewBox(source);
      svg.setResolution(96);
      svg.setTitle("Trend of the cohesive zone");
      QPainter painter(&svg);
      scene->render(&painter, target, source);
    } else if (ending == ".pdf") {
      QPdfWriter pdf(&file);
      pdf.setResolution(96);
      pdf.setPageSize(
          QPageSize(QSizeF(size.width() * 72.0 / 96, size.height() * 72.0 / 96), QPageSize::Point));
      pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
      pdf.setTitle("Trend of the cohesive zone");
      QPainter painter(&pdf);
      scene->render(&painter, target, source);
    } else {
      QImage image(size, QImage::Format_ARGB32);
      image.fill(Qt::white);
      {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        scene->render(&painter, target, source);
      }
      if (!image.save(&file, "PNG")) return QStringLiteral("the chart cannot be encoded");
    }
    return {};
  });

  chart.resize(old_size);
  chart.setPos(old_place);
  if (own_scene) own_scene->removeItem(&chart);
  return reason;
}

}  // namespace

QString SaveChartPicture(QChart& chart, const QString& path, QSize size) {
  const QString reason = WhyChartNotWritten(chart, QFile::encodeName(path).toStdString(), size);
  return reason.isEmpty() ? QString() : path + ": cannot write: " + reason;
}

std::string SaveChartPicture(QChart& chart, const std::string& native_path, QSize size) {
  const QString reason = WhyChartNotWritten(chart, native_path, size);
  return reason.isEmpty() ? std::string() : native_path + ": cannot write: " + reason.toStdString();
}

}  // namespace cz

#include "trend/trend_chart.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include <QDateTime>
#include <QDateTimeAxis>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QGraphicsLinearLayout>
#include <QGraphicsScene>
#include <QImage>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QScatterSeries>
#include <QValueAxis>

#include "archive/archive.h"
#include "diagnosis/diagnosis.h"
#include "platform/iso_date_time.h"
#include "platform/number_format.h"
#include "trend/axis_span.h"
#include "trend/decimation.h"
#include "trend/rolling_median.h"
#include "trend/trend_panels.h"

namespace cz {
namespace {

constexpr double kMillisecondsPerDay = 86400000.0;

// Up to this many points of a line in one pixel column of eight, each point is drawn as a dot
// on it; more would hide the line under dots.
constexpr int kColumnsPerDot = 8;

// Decimated for this many columns while the chart has no plot yet.
constexpr int kColumnsBeforeLayout = 1200;
const QSizeF kSizeBeforeLayout(1200, 800);
constexpr qreal kLeastWidth = 240;

// Where the marks sit in their band (0 to 1): the shape classes in a row above the warned and
// the failed files.
constexpr double kShapePlace = 0.92;
constexpr double kWarningPlace = 0.65;
constexpr double kFailurePlace = 0.3;

// The shape classes in the order of the legend, the sound zone first.
constexpr ShapeClass kShapeClasses[] = {ShapeClass::kInvertedV, ShapeClass::kW, ShapeClass::kV,
                                        ShapeClass::kFlat, ShapeClass::kIrregular};

// The colours of the shape band: the sound inverted V green, the W and the V in the colours of
// a warning and a failure, the flat zone grey.
QColor ShapeColour(ShapeClass shape) {
  switch (shape) {
    case ShapeClass::kInvertedV:
      return QColor(0x2c, 0xa0, 0x2c);
    case ShapeClass::kW:
      return QColor(0xff, 0x7f, 0x0e);
    case ShapeClass::kV:
      return QColor(0xd6, 0x27, 0x28);
    case ShapeClass::kFlat:
      return QColor(0x7f, 0x7f, 0x7f);
    case ShapeClass::kIrregular:
      return QColor(0x94, 0x67, 0xbd);
  }
  return Qt::black;
}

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
    case TrendQuantity::kCentreDifference:
      return QColor(0xbc, 0xbd, 0x22);
    case TrendQuantity::kWallDifference:
      return QColor(0x3b, 0x3b, 0x98);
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
    case TrendAxis::kCoUtilisationDifference:
      return " points";
  }
  return "";
}

double ValueOfRow(const ChartRow& row, TrendQuantity quantity) {
  return PointValueOf(row, quantity).value_or(std::numeric_limits<double>::quiet_NaN());
}

// The coke windows are drawn as dots: a flat zone has none and no line may bridge it.
bool DrawnAsDots(TrendQuantity quantity) {
  return quantity == TrendQuantity::kWindowCount || quantity == TrendQuantity::kWindowArea;
}

// Dots of many points are stamped from one image rather than drawn as an item each, which
// costs Qt Charts a graphics item per point; a few stay items of their own (in an SVG, shapes).
// The shape band's dots are squares. Set before the series is given its `count` points, so
// that their items are never made only to be dropped again.
void SetDotImage(QXYSeries& series, std::size_t count, const QColor& colour, bool square) {
  constexpr std::size_t kMostDotItems = 300;
  if (count <= kMostDotItems) {
    if (!series.lightMarker().isNull()) series.setLightMarker(QImage());
    return;
  }
  if (!series.lightMarker().isNull() && !colour.isValid()) return;
  const auto size = static_cast<int>(series.markerSize());
  QImage dot(size, size, QImage::Format_ARGB32_Premultiplied);
  dot.fill(Qt::transparent);
  QPainter painter(&dot);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor fill = colour.isValid() ? colour : series.color();
  painter.setPen(colour.isValid() ? Qt::NoPen : QPen(fill.darker()));
  painter.setBrush(fill);
  if (square) {
    painter.drawRect(QRectF(0.5, 0.5, size - 1, size - 1));
  } else {
    painter.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
  }
  painter.end();
  // The same image again would have the series lay out its points anew.
  if (series.lightMarker() != dot) series.setLightMarker(dot);
}

// Qt Charts makes the point items of a scatter series as squares until the series has shown a
// point, and then makes them all again in the series' own shape: one point shown and taken away
// while the chart is made, so that the thousands of the first drawing are made once.
void SettleMarkerShape(QScatterSeries& series) {
  series.append(0, 0);
  series.clear();
}

void HideFromLegend(QChart& panel, QAbstractSeries* series) {
  for (QLegendMarker* marker : panel.legend()->markers(series)) marker->setVisible(false);
}

// The points of a line from `first` to `last`, both included: [begin, end).
std::pair<std::size_t, std::size_t> InView(const std::vector<double>& x, double first,
                                           double last) {
  const auto begin = std::lower_bound(x.begin(), x.end(), first) - x.begin();
  const auto end = std::upper_bound(x.begin(), x.end(), last) - x.begin();
  return {static_cast<std::size_t>(begin), static_cast<std::size_t>(std::max(begin, end))};
}

// Whether every date is a number: dates that are not do not order.
bool AllDated(const std::vector<ChartRow>& rows) {
  return std::none_of(rows.begin(), rows.end(),
                      [](const ChartRow& row) { return std::isnan(row.date); });
}

// Whether the rows are in RowBefore's order, every date a number.
bool InOrder(const std::vector<ChartRow>& rows) {
  return AllDated(rows) && std::is_sorted(rows.begin(), rows.end(), ChartRowBefore);
}

// About one tick interval per this many pixels of a panel's height, from 2 to 5 of them.
int IntervalsFor(const QChart& panel) {
  constexpr double kPixelsPerInterval = 34;
  const double height = panel.plotArea().height();
  if (height < 1) return 5;
  return std::clamp(static_cast<int>(height / kPixelsPerInterval), 2, 5);
}

}  // namespace

TrendChart::TrendChart() {
  for (const TrendQuantityInfo& info : TrendQuantities()) shown_[info.quantity] = true;
  CreatePanels();
  for (const TrendQuantityInfo& info : TrendQuantities()) CreateQuantitySeries(info);
  CreateMarkSeries();
  // Laid out at a size of its own until it is given one, and never at none: Qt Charts fails to
  // paint lines of many points in a plot of no size.
  setMinimumWidth(kLeastWidth);  // the height: what the panels need
  resize(kSizeBeforeLayout);
  SetRows({});
}

void TrendChart::CreatePanels() {
  auto* layout = new QGraphicsLinearLayout(Qt::Vertical);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  const std::vector<TrendPanelInfo>& infos = TrendPanels();
  for (std::size_t p = 0; p <= infos.size(); ++p) {
    const bool band = p == infos.size();
    auto* panel = new QChart();
    panel->setBackgroundRoundness(0);
    // The legends beside the plots: the panels' height is for the lines.
    panel->legend()->setAlignment(Qt::AlignRight);
    auto* time = new QDateTimeAxis(panel);
    time->setFormat("yyyy-MM-dd");
    time->setTickCount(7);
    // One time axis for all: its labels and title under the band only.
    time->setLabelsVisible(band);
    if (band) time->setTitleText("Data date");
    panel->addAxis(time, Qt::AlignBottom);
    time_axes_.push_back(time);
    if (band) {
      auto* place = new QValueAxis(panel);
      place->setRange(0, 1);
      place->setVisible(false);
      panel->addAxis(place, Qt::AlignLeft);
    } else {
      for (std::size_t a = 0; a < infos[p].axes.size(); ++a) {
        const TrendAxis axis = infos[p].axes[a];
        auto* value_axis = new QValueAxis(panel);
        value_axis->setTitleText(PanelAxisTitle(axis));
        // Depths grow downwards, as in the furnace.
        value_axis->setReverse(axis == TrendAxis::kDepth);
        panel->addAxis(value_axis, a == 0 ? Qt::AlignLeft : Qt::AlignRight);
        value_axes_[axis] = value_axis;
      }
    }
    panel->setMinimumHeight(band ? kMarkBandLeastHeight : infos[p].least_height);
    layout->addItem(panel);
    layout->setStretchFactor(panel, band ? 1 : infos[p].stretch);
    panels_.push_back(panel);
  }
  for (std::size_t p = 0; p < panels_.size(); ++p) panels_[p]->setMargins(BaseMargins(p));
  setLayout(layout);
}

void TrendChart::CreateQuantitySeries(const TrendQuantityInfo& info) {
  QChart& panel = *panels_[PanelOf(info.axis)];
  QuantityDrawing& drawing = drawings_[info.quantity];
  const QColor colour = ColourOf(info.quantity);
  if (DrawnAsDots(info.quantity)) {
    auto* dots = new QScatterSeries();
    dots->setMarkerSize(6);
    dots->setBorderColor(colour);
    drawing.points = dots;
  } else {
    auto* line = new QLineSeries();
    line->setMarkerSize(6);
    drawing.points = line;
  }
  drawing.points->setName(info.name);
  drawing.points->setColor(colour);
  auto* median = new QLineSeries();
  QPen median_pen(colour);
  median_pen.setWidthF(2.5);
  median->setPen(median_pen);
  median->setName(QStringLiteral("%1 (median)").arg(info.name));
  drawing.median_series = median;
  for (QXYSeries* series : {drawing.points, drawing.median_series}) {
    panel.addSeries(series);
    series->attachAxis(time_axes_[PanelOf(info.axis)]);
    series->attachAxis(AxisOf(info.axis));
    Track(series, info.quantity);
  }
  if (DrawnAsDots(info.quantity)) SettleMarkerShape(static_cast<QScatterSeries&>(*drawing.points));
  median->setVisible(false);
  HideFromLegend(panel, median);
  auto* mark = new QScatterSeries();
  mark->setMarkerShape(QScatterSeries::MarkerShapeCircle);
  mark->setMarkerSize(13);
  mark->setColor(Qt::transparent);
  mark->setBorderColor(Qt::black);
  panel.addSeries(mark);
  mark->attachAxis(time_axes_[PanelOf(info.axis)]);
  mark->attachAxis(AxisOf(info.axis));
  HideFromLegend(panel, mark);
  SettleMarkerShape(*mark);
  drawing.row_mark = mark;
}

void TrendChart::CreateMarkSeries() {
  QChart& band = *panels_.back();
  // The shape classes' squares, smaller than the marks of warned and failed files and in the
  // colour of the class, fill and border alike.
  for (const ShapeClass shape : kShapeClasses) {
    auto* series = new QScatterSeries();
    series->setName(QStringLiteral("Shape: ") + QString::fromUtf8(ShapeClassName(shape)));
    series->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    series->setMarkerSize(7);
    series->setColor(ShapeColour(shape));
    series->setBorderColor(ShapeColour(shape));
    band.addSeries(series);
    for (QAbstractAxis* axis : band.axes()) series->attachAxis(axis);
    Track(series, std::nullopt, true);
    SettleMarkerShape(*series);
    shape_series_[shape] = series;
    shape_marks_[shape] = {};
  }
  const auto make = [&](const char* name, QScatterSeries::MarkerShape shape, const QColor& colour) {
    auto* series = new QScatterSeries();
    series->setName(name);
    series->setMarkerShape(shape);
    series->setMarkerSize(9);
    series->setColor(colour);
    series->setBorderColor(colour.darker());
    band.addSeries(series);
    for (QAbstractAxis* axis : band.axes()) series->attachAxis(axis);
    Track(series, std::nullopt);
    SettleMarkerShape(*series);
    return series;
  };
  warning_series_ = make("Warning", QScatterSeries::MarkerShapeTriangle, QColor(0xf0, 0xa0, 0x00));
  failure_series_ = make("Failed", QScatterSeries::MarkerShapeRectangle, QColor(0xc0, 0x00, 0x00));
}

void TrendChart::setTitle(const QString& title) { panels_.front()->setTitle(title); }

int TrendChart::TitleWidth() const {
  // The title's text and the panel's room beside it (margins and the plot's frame).
  constexpr int kRoomBeside = 80;
  return QFontMetrics(panels_.front()->titleFont()).horizontalAdvance(title()) + kRoomBeside;
}

QString TrendChart::title() const { return panels_.front()->title(); }

QValueAxis* TrendChart::AxisOf(TrendAxis axis) const { return value_axes_.at(axis); }

QDateTimeAxis* TrendChart::TimeAxisOf(std::size_t panel) const { return time_axes_.at(panel); }

std::vector<QAbstractSeries*> TrendChart::series() const {
  std::vector<QAbstractSeries*> all;
  for (QChart* panel : panels_) {
    for (QAbstractSeries* series : panel->series()) all.push_back(series);
  }
  return all;
}

bool TrendChart::LetThrough(const ChartRow& row) const {
  return !outcome_filter_ || row.outcome == *outcome_filter_;
}

void TrendChart::SetRows(const std::vector<ArchiveRow>& rows) {
  MarkRow(std::nullopt);
  rows_ = ChartRowsOf(rows);
  rows_in_order_ = InOrder(rows_);
  times_.clear();
  times_.reserve(rows_.size());
  for (const ChartRow& row : rows_) times_.push_back(clock_.TimeOf(row.date));
  BuildLines();
  SetTimeRange(TimeRange::kAll);
}

// While files run, the new rows come mostly after those drawn, or among the last of them: the
// rows before the first new one keep their places, and with them their points, marks, medians
// and share of the time axis; only what follows is made anew (BuildLinesFrom). The points are
// decimated anew only from the pixel column of the last unchanged point in view on, where the
// time shown and the plot's width are those of the last drawing (a zoomed view, new rows within
// the time shown); a time range that grows with the new rows moves every column, and then every
// column is decimated anew (Decimate). Rows whose order is not sure (a date that is no number,
// rows given to SetRows out of order) are merged and drawn anew whole, and lines whose chart
// times do not ascend are decimated and their medians taken anew whole.
void TrendChart::AddRows(std::vector<ArchiveRow> added) {
  if (added.empty()) return;
  const std::optional<std::size_t> marked = marked_row_;
  const std::optional<std::string> marked_path =
      marked ? std::optional<std::string>(rows_[*marked].path) : std::nullopt;
  MarkRow(std::nullopt);
  const std::size_t first_changed = MergeIn(ChartRowsOf(added));
  times_.resize(first_changed);
  times_.reserve(rows_.size());
  for (std::size_t i = first_changed; i < rows_.size(); ++i) {
    times_.push_back(clock_.TimeOf(rows_[i].date));
  }
  BuildLinesFrom(first_changed);
  if (time_range_) {
    SetTimeRange(*time_range_);
  } else {
    Redraw();
  }
  if (!marked_path) return;
  if (*marked < first_changed) {
    MarkRow(marked);
    return;
  }
  for (std::size_t i = first_changed; i < rows_.size(); ++i) {
    if (rows_[i].path == *marked_path) MarkRow(i);
  }
}

std::size_t TrendChart::MergeIn(std::vector<ChartRow> added) {
  rows_in_order_ = rows_in_order_ && AllDated(added);
  if (!rows_in_order_) {
    MergeChartRows(rows_, std::move(added));
    return 0;
  }
  // In a strict weak order the stable merge of the rows from the first new row's place on is
  // what MergeRows makes of all of them: every row before that place comes first in both.
  std::stable_sort(added.begin(), added.end(), ChartRowBefore);
  const auto place = std::upper_bound(rows_.begin(), rows_.end(), added.front(), ChartRowBefore);
  const auto first_changed = static_cast<std::size_t>(place - rows_.begin());
  const auto old_size = static_cast<std::ptrdiff_t>(rows_.size());
  rows_.insert(rows_.end(), std::make_move_iterator(added.begin()),
               std::make_move_iterator(added.end()));
  std::inplace_merge(rows_.begin() + static_cast<std::ptrdiff_t>(first_changed),
                     rows_.begin() + old_size, rows_.end(), ChartRowBefore);
  return first_changed;
}

namespace {

// Leaves the points of rows before `first_row`; returns how many.
std::size_t CutAt(std::vector<double>& x, std::vector<double>& y, std::vector<std::size_t>& rows,
                  std::size_t first_row) {
  const auto kept = static_cast<std::size_t>(std::lower_bound(rows.begin(), rows.end(), first_row) -
                                             rows.begin());
  x.resize(kept);
  y.resize(kept);
  rows.resize(kept);
  return kept;
}

}  // namespace

void TrendChart::ReserveFor(Line& line, std::size_t points) {
  if (points <= line.x.capacity()) return;
  const std::size_t room = std::max(points, 2 * line.x.capacity());
  line.x.reserve(room);
  line.y.reserve(room);
  line.rows.reserve(room);
}

// Each line is made row by row, in row order, so that the points of the rows before
// `first_row` are the ones a build over all rows gives them; those after are made anew.
void TrendChart::BuildLinesFrom(std::size_t first_row) {
  const auto cut = [first_row](Line& line) {
    line.drawn = std::min(line.drawn, CutAt(line.x, line.y, line.rows, first_row));
  };
  const auto add = [this](Line& line, std::size_t row, double value) {
    line.x.push_back(times_[row]);
    line.y.push_back(value);
    line.rows.push_back(row);
  };
  // A quantity has a point on nearly every row: room for all of them at once rather than its
  // arrays grown and copied a dozen times over a decade of files, and at least doubled while
  // files run, so that the batches of a run do not copy them for every batch.
  const std::size_t most = rows_.size() - std::min(first_row, rows_.size());
  for (auto& [quantity, drawing] : drawings_) {
    cut(drawing.line);
    ReserveFor(drawing.line, drawing.line.x.size() + most);
  }
  cut(warning_marks_);
  cut(failure_marks_);
  for (auto& [shape, marks] : shape_marks_) cut(marks);
  for (std::size_t i = first_row; i < rows_.size(); ++i) {
    const ChartRow& row = rows_[i];
    if (!LetThrough(row)) continue;
    for (auto& [quantity, drawing] : drawings_) {
      if (const std::optional<double>& value = PointValueOf(row, quantity)) {
        add(drawing.line, i, *value);
      }
    }
    if (row.marked) {
      const bool warned = row.outcome == Outcome::kWarning;
      add(warned ? warning_marks_ : failure_marks_, i, warned ? kWarningPlace : kFailurePlace);
    }
    if (const std::optional<ShapeClass>& shape = row.shape_band) {
      add(shape_marks_[*shape], i, kShapePlace);
    }
  }
  // The classes that occur only. The band's legend keeps to the marks of warned and failed
  // files, which fill its height at the window's size; a square names its class in its tooltip.
  for (const auto& [shape, series] : shape_series_) {
    series->setVisible(!shape_marks_[shape].x.empty());
    for (QLegendMarker* marker : panels_.back()->legend()->markers(series)) {
      marker->setVisible(false);
    }
  }
  BuildTimeSpanFrom(first_row);
  BuildMedians(first_row);
}

// The running earliest and latest time, and the first time below the one before, from
// `first_row` on (times_ made up to the last row).
void TrendChart::BuildTimeSpanFrom(std::size_t first_row) {
  earliest_.resize(first_row);
  latest_.resize(first_row);
  double earliest = first_row > 0 ? earliest_.back() : std::numeric_limits<double>::infinity();
  double latest = first_row > 0 ? latest_.back() : -std::numeric_limits<double>::infinity();
  for (std::size_t i = first_row; i < rows_.size(); ++i) {
    // A file that was not read has no data date, and its file time does not stretch the axis.
    if (rows_[i].spans_time && LetThrough(rows_[i])) {
      earliest = std::min(earliest, times_[i]);
      latest = std::max(latest, times_[i]);
    }
    earliest_.push_back(earliest);
    latest_.push_back(latest);
  }
  if (times_descend_at_ >= first_row) times_descend_at_ = kNowhere;
  for (std::size_t i = std::max<std::size_t>(first_row, 1);
       i < times_.size() && times_descend_at_ == kNowhere; ++i) {
    if (!(times_[i - 1] <= times_[i])) times_descend_at_ = i;
  }
}

// The medians of the rows from `first_row` on anew, and those before whose window reaches them.
void TrendChart::BuildMedians(std::size_t first_row) {
  const double half_width = median_half_width_ * kMillisecondsPerDay;
  for (auto& [quantity, drawing] : drawings_) {
    Line& median = drawing.median;
    if (median_half_width_ <= 0) {
      median = {};
      continue;
    }
    // The median's points are the line's as last built: its first `kept` are unchanged.
    const std::size_t kept = CutAt(median.x, median.y, median.rows, first_row);
    const Line& line = drawing.line;
    median.x.insert(median.x.end(), line.x.begin() + static_cast<std::ptrdiff_t>(kept),
                    line.x.end());
    median.rows.insert(median.rows.end(), line.rows.begin() + static_cast<std::ptrdiff_t>(kept),
                       line.rows.end());
    std::size_t changed = 0;
    if (TimesAscend()) {
      changed = UpdateRollingMedian(line.x, line.y, half_width, median.y, kept);
    } else {
      median.y = RollingMedian(line.x, line.y, half_width);
    }
    median.drawn = std::min(median.drawn, changed);
  }
}

// The time of every dated row let through, padded a little; at least a week in view, so that
// the date labels of the ticks differ.
void TrendChart::FullTime(qreal& first, qreal& last) const {
  double earliest = earliest_.empty() ? std::numeric_limits<double>::infinity() : earliest_.back();
  double latest = latest_.empty() ? -std::numeric_limits<double>::infinity() : latest_.back();
  if (!std::isfinite(earliest)) earliest = latest = ChartTimeOf(45000);
  const double pad =
      std::max(0.02 * (latest - earliest), 3.5 * kMillisecondsPerDay - (latest - earliest) / 2);
  first = earliest - pad;
  last = latest + pad;
}

void TrendChart::SetTimeRange(TimeRange range) {
  time_range_ = range;
  qreal first = 0;
  qreal last = 0;
  FullTime(first, last);
  if (range == TimeRange::kAll) {
    SetShownTime(first, last);
    emit TimeShownChanged();
    return;
  }
  double latest = latest_.empty() ? -std::numeric_limits<double>::infinity() : latest_.back();
  if (!std::isfinite(latest)) latest = last;
  const double length = LengthInDays(range) * kMillisecondsPerDay;
  // A little room after the latest point, so that it does not sit on the frame.
  SetShownTime(latest - length, latest + 0.02 * length);
  emit TimeShownChanged();
}

void TrendChart::ShowTime(qreal first, qreal last) {
  time_range_.reset();
  SetShownTime(first, last);
  emit TimeShownChanged();
}

void TrendChart::SetShownTime(qreal first, qreal last) {
  // At least a minute and at most about a thousand years in view.
  constexpr double kLeast = 60000.0;
  constexpr double kMost = 365250.0 * kMillisecondsPerDay;
  if (!std::isfinite(first) || !std::isfinite(last)) return;
  if (last - first < kLeast) {
    const double middle = (first + last) / 2;
    first = middle - kLeast / 2;
    last = middle + kLeast / 2;
  }
  if (last - first > kMost) {
    const double middle = (first + last) / 2;
    first = middle - kMost / 2;
    last = middle + kMost / 2;
  }
  shown_first_ = first;
  shown_last_ = last;
  Redraw();
}

void TrendChart::ZoomTime(double factor, qreal centre) {
  if (!(factor > 0) || !std::isfinite(factor)) return;
  ShowTime(centre - (centre - shown_first_) * factor, centre + (shown_last_ - centre) * factor);
}

void TrendChart::PanTime(double fraction) {
  const double shift = fraction * (shown_last_ - shown_first_);
  ShowTime(shown_first_ + shift, shown_last_ + shift);
}

double TrendChart::PixelsPerMillisecond() const {
  return PlotColumns() / std::max(1.0, shown_last_ - shown_first_);
}

int TrendChart::PlotColumns() const {
  const qreal width = panels_.front()->plotArea().width();
  return width >= 1 ? static_cast<int>(std::ceil(width)) : kColumnsBeforeLayout;
}

void TrendChart::Redraw() {
  const QDateTime first = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(shown_first_));
  const QDateTime last = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(shown_last_));
  // Hours on the labels once less than three days are in view.
  const bool hours = shown_last_ - shown_first_ < 3 * kMillisecondsPerDay;
  for (QDateTimeAxis* axis : time_axes_) {
    axis->setRange(first, last);
    axis->setFormat(hours ? "yyyy-MM-dd hh:mm" : "yyyy-MM-dd");
  }
  // The panels are laid out for the new value ranges first and the points placed after, in the
  // plot as laid out: Qt Charts moves every point item at each layout pass, and the points are
  // decimated for the width they are drawn over. The medians' visibility comes before, as it
  // shows or hides their legend entries.
  ShowMedians();
  FitValueAxes();
  AlignPlotAreas();
  DrawSeries(PlotColumns());
}

void TrendChart::ShowMedians() {
  const bool median = median_half_width_ > 0;
  for (auto& [quantity, drawing] : drawings_) {
    drawing.median_series->setVisible(median && shown_[quantity]);
  }
}

void TrendChart::DrawSeries(int columns) {
  const bool median = median_half_width_ > 0;
  for (auto& [quantity, drawing] : drawings_) {
    DrawLine(drawing.median_series, drawing.median, columns);
    QColor colour = ColourOf(quantity);
    if (median) colour.setAlpha(90);
    if (DrawnAsDots(quantity)) {
      drawing.points->setColor(colour);
      static_cast<QScatterSeries*>(drawing.points)->setBorderColor(colour);
      DrawLine(drawing.points, drawing.line, columns, Dots{colour, false});
    } else {
      DrawLine(drawing.points, drawing.line, columns);
      QPen pen(colour);
      pen.setWidthF(1.5);
      drawing.points->setPen(pen);
      drawing.points->setColor(colour);
      drawing.points->setPointsVisible(!median &&
                                       drawing.points->count() * kColumnsPerDot <= columns);
    }
  }
  DrawLine(warning_series_, warning_marks_, columns, Dots{});
  DrawLine(failure_series_, failure_marks_, columns, Dots{});
  for (const auto& [shape, series] : shape_series_) {
    DrawLine(series, shape_marks_[shape], columns, Dots{ShapeColour(shape), true});
  }
}

// The series' points anew from the line's decimation; a series whose points are those it
// shows already (the same points of an unchanged part of its line) is left as it is.
void TrendChart::DrawLine(QXYSeries* series, Line& line, int columns,
                          const std::optional<Dots>& dots) {
  DrawnSeries& drawn = drawn_[series];
  Decimation decimation = Decimate(line.x, line.y, shown_first_, shown_last_, columns,
                                   TimesAscend() ? &drawn.decimation : nullptr, line.drawn);
  const std::vector<std::size_t>& kept = decimation.kept;
  if (dots) SetDotImage(*series, kept.size(), dots->colour, dots->square);
  const bool same = kept == drawn.decimation.kept && (kept.empty() || kept.back() < line.drawn) &&
                    series->count() == static_cast<qsizetype>(kept.size());
  if (!same) {
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(kept.size()));
    drawn.rows.clear();
    drawn.rows.reserve(kept.size());
    for (const std::size_t i : kept) {
      points.append(QPointF(line.x[i], line.y[i]));
      drawn.rows.push_back(line.rows[i]);
    }
    series->replace(points);
  }
  drawn.decimation = std::move(decimation);
  line.drawn = line.x.size();
}

// Each axis over the values in view of the quantities shown on it.
void TrendChart::FitValueAxes() {
  for (const auto& [axis, value_axis] : value_axes_) {
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    bool any_shown = false;
    for (const TrendQuantityInfo& info : TrendQuantities()) {
      if (info.axis != axis || !shown_[info.quantity]) continue;
      any_shown = true;
      const QuantityDrawing& drawing = drawings_.at(info.quantity);
      const Line& line = drawing.line;
      const auto [begin, end] = InView(line.x, shown_first_, shown_last_);
      // The decimation keeps the lowest and the highest point of every column in view: the
      // points drawn span what all points in view span.
      const Decimation& drawn = drawn_.at(drawing.points).decimation;
      if (line.drawn == line.x.size() && drawn.first == shown_first_ && drawn.last == shown_last_) {
        for (const std::size_t i : drawn.kept) {
          if (i < begin || i >= end) continue;
          low = std::min(low, line.y[i]);
          high = std::max(high, line.y[i]);
        }
        continue;
      }
      for (std::size_t i = begin; i < end; ++i) {
        low = std::min(low, line.y[i]);
        high = std::max(high, line.y[i]);
      }
    }
    const AxisSpan span = AxisSpanOf(axis, low, high, IntervalsFor(*panels_[PanelOf(axis)]));
    value_axis->setRange(span.low, span.high);
    value_axis->setTickCount(span.ticks);
    // As many decimals as the tick step needs.
    const double step = (span.high - span.low) / std::max(1, span.ticks - 1);
    value_axis->setLabelFormat(step >= 0.999 ? "%.0f" : (step >= 0.0999 ? "%.1f" : "%.2f"));
    // An axis of hidden series only is hidden with them.
    value_axis->setVisible(any_shown);
  }
}

// The margins of a panel before its plot is aligned with the others'.
QMargins TrendChart::BaseMargins(std::size_t panel) const {
  return QMargins(6, 2, 6, panel + 1 == panels_.size() ? 6 : 0);
}

// The panels' plots one above the other, over the same columns of pixels: each panel's margins
// widened by what its axes' labels leave less than the widest labels.
void TrendChart::AlignPlotAreas() {
  if (size().isEmpty() || layout() == nullptr) return;
  layout()->invalidate();
  layout()->activate();
  qreal left = 0;
  qreal right = std::numeric_limits<qreal>::infinity();
  for (std::size_t p = 0; p < panels_.size(); ++p) {
    panels_[p]->setMargins(BaseMargins(p));
    // Twice: an axis measures its labels in a layout, and the labels of new ranges are made in
    // the first.
    for (int pass = 0; pass < 2; ++pass) {
      panels_[p]->layout()->invalidate();
      panels_[p]->layout()->activate();
    }
    left = std::max(left, panels_[p]->plotArea().left());
    right = std::min(right, panels_[p]->plotArea().right());
  }
  for (std::size_t p = 0; p < panels_.size(); ++p) {
    const QRectF area = panels_[p]->plotArea();
    QMargins margins = BaseMargins(p);
    margins.setLeft(margins.left() + static_cast<int>(std::lround(left - area.left())));
    margins.setRight(margins.right() + static_cast<int>(std::lround(area.right() - right)));
    panels_[p]->setMargins(margins);
    panels_[p]->layout()->invalidate();
    panels_[p]->layout()->activate();
  }
}

void TrendChart::resizeEvent(QGraphicsSceneResizeEvent* event) {
  QGraphicsWidget::resizeEvent(event);
  Redraw();
}

void TrendChart::Track(QXYSeries* series, std::optional<TrendQuantity> quantity, bool shape_band) {
  drawn_.emplace(series, DrawnSeries{quantity, {}, {}});
  connect(series, &QXYSeries::hovered, this,
          [this, series, quantity, shape_band](const QPointF& point, bool entered) {
            if (const std::optional<std::size_t> row = RowAt(series, point)) {
              emit PointHovered(*row, shape_band ? ShapeText(*row) : PointText(*row, quantity),
                                entered);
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
  if (points.size() != static_cast<qsizetype>(found->second.rows.size())) return std::nullopt;
  const auto after = std::lower_bound(points.begin(), points.end(), point.x(),
                                      [](const QPointF& p, qreal x) { return p.x() < x; });
  qsizetype index = after - points.begin();
  if (index == points.size() ||
      (index > 0 && point.x() - points[index - 1].x() < points[index].x() - point.x())) {
    --index;
  }
  return found->second.rows[static_cast<std::size_t>(index)];
}

void TrendChart::SetShown(TrendQuantity quantity, bool shown) {
  shown_[quantity] = shown;
  QuantityDrawing& drawing = drawings_.at(quantity);
  drawing.points->setVisible(shown);
  drawing.median_series->setVisible(shown && median_half_width_ > 0);
  drawing.row_mark->setVisible(shown);
  FitValueAxes();
  AlignPlotAreas();
}

bool TrendChart::Shown(TrendQuantity quantity) const { return shown_.at(quantity); }

void TrendChart::SetOutcomeFilter(std::optional<Outcome> outcome) {
  outcome_filter_ = outcome;
  const std::optional<std::size_t> marked = marked_row_;
  BuildLines();
  if (time_range_) {
    SetTimeRange(*time_range_);
  } else {
    Redraw();
  }
  MarkRow(marked);
}

void TrendChart::SetRollingMedian(double half_width_days) {
  median_half_width_ = std::isfinite(half_width_days) ? std::max(0.0, half_width_days) : 0;
  BuildMedians(0);
  Redraw();
}

// The marks stay in their panels, empty while no row is marked: a new selection moves a point
// rather than laying the panels out anew.
void TrendChart::MarkRow(std::optional<std::size_t> row) {
  marked_row_.reset();
  if (row && *row < rows_.size()) marked_row_ = row;
  const bool drawn = marked_row_ && LetThrough(rows_[*marked_row_]);
  for (auto& [quantity, drawing] : drawings_) {
    const double value = drawn ? ValueOfRow(rows_[*marked_row_], quantity) : NAN;
    if (std::isfinite(value)) {
      drawing.row_mark->replace(QList<QPointF>{QPointF(times_[*marked_row_], value)});
    } else {
      drawing.row_mark->clear();
    }
  }
}

namespace {

// The first lines of every tooltip: the file's name and its date.
QString FileAndDate(const ChartRow& row) {
  return QString::fromStdString(std::filesystem::path(row.path).filename().string()) + "\n" +
         QString::fromStdString(FormatIsoDateTime(row.date)) +
         (row.dated_by_file_time ? " (file time: the file was not read)" : "");
}

}  // namespace

QString TrendChart::PointText(std::size_t row, std::optional<TrendQuantity> quantity) const {
  if (row >= rows_.size()) return {};
  const ChartRow& r = rows_[row];
  QString text = FileAndDate(r);
  if (quantity) {
    const TrendQuantityInfo& info = InfoOf(*quantity);
    const double value = ValueOfRow(r, *quantity);
    text += QString("\n%1: %2%3")
                .arg(info.name)
                .arg(QString::fromStdString(FormatFixed(value, 6, DecimalsOf(*quantity), {})))
                .arg(UnitOf(info.axis));
  } else {
    text += QString("\n%1: %2")
                .arg(OutcomeName(r.outcome))
                .arg(QString::fromStdString(r.error.empty() ? "" : r.error));
    for (const std::string& warning : r.warnings) text += "\n" + QString::fromStdString(warning);
  }
  return text;
}

QString TrendChart::ShapeText(std::size_t row) const {
  if (row >= rows_.size() || !rows_[row].shape) return {};
  const ChartRow& r = rows_[row];
  return FileAndDate(r) + "\nZone shape: " + QString::fromUtf8(ShapeClassName(*r.shape));
}

}  // namespace cz

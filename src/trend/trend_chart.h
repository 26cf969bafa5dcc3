#pragma once
// The trend chart of an archive (Qt Charts), for the archive window and for the command line's
// --trend alike: small multiples over one shared time axis (the data date), one panel per kind
// of quantity (trend_panels.h) with the depths growing downwards as in the furnace, and a band
// under them marking the zone's shape class of each diagnosed run and the files that failed or
// gave a warning. Each axis spans the values in
// view, never less than its unit's least span (axis_span.h); a time range can be chosen, zoomed
// and panned; more points than pixel columns are drawn decimated (decimation.h), and an
// optional rolling median is drawn over the points.

#include <cstddef>
#include <map>
#include <optional>
#include <vector>

#include <QChart>
#include <QColor>
#include <QGraphicsWidget>
#include <QString>

#include "archive/archive_row.h"
#include "archive/trend_series.h"
#include "trend/chart_row.h"
#include "trend/chart_time.h"
#include "trend/decimation.h"
#include "trend/time_range.h"

class QAbstractSeries;
class QDateTimeAxis;
class QScatterSeries;
class QValueAxis;
class QXYSeries;

namespace cz {

class TrendChart : public QGraphicsWidget {
  Q_OBJECT

 public:
  TrendChart();

  void setTitle(const QString& title);
  QString title() const;
  // The width in pixels the chart needs to show its title whole.
  int TitleWidth() const;

  // Draws the rows (in date order) anew; the marked row is cleared, the whole time shown.
  void SetRows(const std::vector<ArchiveRow>& rows);
  // Adds rows of new paths (in any order) to those drawn, the time range kept: the chart drawn
  // is the one SetRows on all the rows draws, with that time range and marked row.
  void AddRows(std::vector<ArchiveRow> added);
  // The rows drawn, in RowBefore's order, as the chart keeps them.
  const std::vector<ChartRow>& rows() const { return rows_; }

  void SetShown(TrendQuantity quantity, bool shown);
  bool Shown(TrendQuantity quantity) const;

  // Only the rows of this outcome drawn (none: all of them).
  void SetOutcomeFilter(std::optional<Outcome> outcome);

  // The median over `half_width_days` before and after each point drawn over the points in
  // their colour, the points themselves paler; 0: no median.
  void SetRollingMedian(double half_width_days);
  double rolling_median() const { return median_half_width_; }

  // The time shown, in chart time (milliseconds since 1970): a range up to the latest date,
  // kept as rows are added, or any span.
  void SetTimeRange(TimeRange range);
  void ShowTime(qreal first, qreal last);
  std::optional<TimeRange> time_range() const { return time_range_; }
  // Zooms the time shown by `factor` (below 1: in) around chart time `centre`; pans it by a
  // fraction of its width (positive: later).
  void ZoomTime(double factor, qreal centre);
  void PanTime(double fraction);
  qreal shown_first() const { return shown_first_; }
  qreal shown_last() const { return shown_last_; }
  // The pixels of one millisecond of the time axis, for panning by a drag.
  double PixelsPerMillisecond() const;

  // Marks the points of a row on every series shown (none: no mark).
  void MarkRow(std::optional<std::size_t> row);
  std::optional<std::size_t> marked_row() const { return marked_row_; }

  // The text a point's tooltip shows: file, date, value with unit (or the message of a mark).
  QString PointText(std::size_t row, std::optional<TrendQuantity> quantity) const;
  // The tooltip of a square of the shape band: file, date and the zone's shape class.
  QString ShapeText(std::size_t row) const;

  // Every drawn series of every panel; the panels, top to bottom, the band of marks last.
  std::vector<QAbstractSeries*> series() const;
  const std::vector<QChart*>& panels() const { return panels_; }
  QValueAxis* AxisOf(TrendAxis axis) const;
  QDateTimeAxis* TimeAxisOf(std::size_t panel) const;

 signals:
  // The pointer is over a point of `row` (entered) or has left it; `text` is its tooltip.
  void PointHovered(std::size_t row, const QString& text, bool entered);
  void RowClicked(std::size_t row);
  void RowDoubleClicked(std::size_t row);
  // The time shown has changed: to a range (time_range() says which) or, zoomed or panned, to
  // a span of none.
  void TimeShownChanged();

 protected:
  void resizeEvent(QGraphicsSceneResizeEvent* event) override;

 private:
  // All points of one quantity (or of the marks) over the rows let through, in time order.
  struct Line {
    std::vector<double> x;  // chart time
    std::vector<double> y;
    std::vector<std::size_t> rows;
    // The first `drawn` points are those its series was last drawn from.
    std::size_t drawn = 0;
  };
  // What one drawn series stands for: the row of each drawn point, in point order.
  struct DrawnSeries {
    std::optional<TrendQuantity> quantity;  // none for the marks of the band under the panels
    std::vector<std::size_t> rows;
    Decimation decimation;  // the points of its line drawn, and for which time and width
  };
  struct QuantityDrawing {
    Line line;
    Line median;
    QXYSeries* points = nullptr;
    QXYSeries* median_series = nullptr;
    QXYSeries* row_mark = nullptr;  // the marked row's point, if any
  };

  void CreatePanels();
  void CreateQuantitySeries(const TrendQuantityInfo& info);
  void CreateMarkSeries();
  // Tooltips, clicks and double clicks of the series' points; a series of the shape band tells
  // the shape class in its tooltips.
  void Track(QXYSeries* series, std::optional<TrendQuantity> quantity, bool shape_band = false);
  bool LetThrough(const ChartRow& row) const;
  // Merges the rows in as MergeRows does; returns the index of the first row not where it was.
  std::size_t MergeIn(std::vector<ChartRow> added);
  void BuildLines() { BuildLinesFrom(0); }
  void BuildLinesFrom(std::size_t first_row);
  // Room in the line's arrays for `points` points.
  static void ReserveFor(Line& line, std::size_t points);
  void BuildTimeSpanFrom(std::size_t first_row);
  void BuildMedians(std::size_t first_row);
  // Whether every row's chart time is at least the one before: the lines' times ascend.
  bool TimesAscend() const { return times_descend_at_ == kNowhere; }
  void FullTime(qreal& first, qreal& last) const;
  void SetShownTime(qreal first, qreal last);
  void Redraw();
  // The median series of the quantities shown visible while a median is drawn.
  void ShowMedians();
  void DrawSeries(int columns);
  // The dots of a scatter series: stamped from an image of this colour (none: the series' own)
  // once they are many.
  struct Dots {
    QColor colour;
    bool square = false;
  };
  void DrawLine(QXYSeries* series, Line& line, int columns,
                const std::optional<Dots>& dots = std::nullopt);
  void FitValueAxes();
  QMargins BaseMargins(std::size_t panel) const;
  void AlignPlotAreas();
  int PlotColumns() const;
  std::optional<std::size_t> RowAt(QXYSeries* series, const QPointF& point) const;

  static constexpr std::size_t kNowhere = static_cast<std::size_t>(-1);

  std::vector<ChartRow> rows_;
  // The rows are in RowBefore's order and every date is a number: new rows can be merged into
  // the last ones alone.
  bool rows_in_order_ = true;
  std::vector<qreal> times_;                 // chart time of each row
  std::size_t times_descend_at_ = kNowhere;  // the first row whose time is below the one before
  // The earliest and the latest chart time of the dated rows let through up to each row.
  std::vector<qreal> earliest_;
  std::vector<qreal> latest_;
  ChartClock clock_;
  std::vector<QChart*> panels_;  // the quantities' panels, then the band of marks
  std::vector<QDateTimeAxis*> time_axes_;
  std::map<TrendAxis, QValueAxis*> value_axes_;
  std::map<TrendQuantity, QuantityDrawing> drawings_;
  Line warning_marks_;
  Line failure_marks_;
  QXYSeries* warning_series_ = nullptr;
  QXYSeries* failure_series_ = nullptr;
  // The band's squares of the zone's shape class: one line and one series per class, the series
  // of a class that no run let through hidden with its legend entry.
  std::map<ShapeClass, Line> shape_marks_;
  std::map<ShapeClass, QXYSeries*> shape_series_;
  std::map<QXYSeries*, DrawnSeries> drawn_;
  std::map<TrendQuantity, bool> shown_;
  std::optional<Outcome> outcome_filter_;
  double median_half_width_ = 0;
  std::optional<TimeRange> time_range_ = TimeRange::kAll;  // none: zoomed or panned
  qreal shown_first_ = 0;
  qreal shown_last_ = 1;
  std::optional<std::size_t> marked_row_;
};

}  // namespace cz

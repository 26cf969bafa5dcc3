#pragma once
// The trend chart of an archive (Qt Charts), for the archive window and for the command line's
// --trend alike: the four levels on one depth axis growing downwards as in the furnace, the
// active height, the coke windows (count and total area), the flame temperature and the hot
// metal on axes of their own, over the data date; files that failed or gave a warning marked
// along the time axis.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QChart>
#include <QString>

#include "archive/archive_row.h"
#include "archive/trend_series.h"

class QAbstractAxis;
class QDateTimeAxis;
class QScatterSeries;
class QValueAxis;
class QXYSeries;

namespace cz {

// Days since 1899-12-30 (local time, as the data dates) as the chart's milliseconds since 1970.
qreal ChartTimeOf(double days);

class TrendChart : public QChart {
  Q_OBJECT

 public:
  TrendChart();

  // Draws the rows (in date order) anew; the marked row is cleared.
  void SetRows(const std::vector<ArchiveRow>& rows);

  void SetShown(TrendQuantity quantity, bool shown);
  bool Shown(TrendQuantity quantity) const;

  // Marks the points of a row on every series shown (none: no mark).
  void MarkRow(std::optional<std::size_t> row);
  std::optional<std::size_t> marked_row() const { return marked_row_; }

  // The text a point's tooltip shows: file, date, value with unit (or the message of a mark).
  QString PointText(std::size_t row, std::optional<TrendQuantity> quantity) const;

 signals:
  // The pointer is over a point of `row` (entered) or has left it; `text` is its tooltip.
  void PointHovered(std::size_t row, const QString& text, bool entered);
  void RowClicked(std::size_t row);
  void RowDoubleClicked(std::size_t row);

 private:
  // What one drawn series stands for.
  struct DrawnSeries {
    std::optional<TrendQuantity> quantity;  // none for the marks of failed and warned files
    std::vector<std::size_t> rows;          // the row of each point, in point order
  };

  void CreateAxes();
  void CreateTimeAxis();
  QValueAxis* AxisOf(TrendAxis axis) const;
  void AddSegment(const TrendQuantityInfo& info, const TrendSegment& segment, bool first,
                  std::size_t total_points);
  void AddMarks(Outcome outcome, const QColor& colour);
  void Track(QXYSeries* series, DrawnSeries drawn);
  void FitAxes();
  std::optional<std::size_t> RowAt(QXYSeries* series, const QPointF& point) const;
  void ClearSeries();

  std::vector<ArchiveRow> rows_;
  QDateTimeAxis* time_axis_ = nullptr;
  std::map<TrendAxis, QValueAxis*> value_axes_;
  QValueAxis* mark_axis_ = nullptr;  // 0 to 1, hidden: where the marks sit
  std::map<QXYSeries*, DrawnSeries> drawn_;
  std::map<TrendQuantity, bool> shown_;
  std::vector<QScatterSeries*> row_marks_;
  std::optional<std::size_t> marked_row_;
};

// Writes the chart as SVG, PDF or PNG (chosen by the path's ending, in any case) of `size`
// pixels (the PDF page of the same size at 96 dpi), whole or not at all. Returns the error
// text, empty when written.
QString SaveChartPicture(QChart& chart, const QString& path, QSize size);
// The same with the path in the file system's encoding (a name that is no UTF-8 keeps its
// bytes); the failure is "PATH: cannot write: reason".
std::string SaveChartPicture(QChart& chart, const std::string& native_path, QSize size);

}  // namespace cz

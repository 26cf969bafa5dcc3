#pragma once
// The trend of an archive over the data date: one series of points per quantity of the
// summary, and the marks of files that failed or gave a warning. Qt-free; the chart draws
// what this gives.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "archive/archive_row.h"

namespace cz {

enum class TrendQuantity {
  kZoneTop,           // m below the top of the throat, softening_level[1]
  kZoneFoot,          // m, melting_level_max
  kReserveZoneAxis,   // m, reserve_zone_level[1]
  kReserveZoneWall,   // m, reserve_zone_level[8]
  kActiveHeight,      // m
  kWindowCount,       // number of coke windows
  kWindowArea,        // m2, total area of the coke windows
  kFlameTemp,         // degC
  kHotMetal,          // t/day
  kCentreDifference,  // points of CO utilisation, area mean minus the axis (the diagnosis)
  kWallDifference,    // points of CO utilisation, area mean minus the wall (the diagnosis)
};

// The value axes: the four levels share one depth axis.
enum class TrendAxis {
  kDepth,
  kHeight,
  kWindowCount,
  kWindowArea,
  kFlameTemp,
  kHotMetal,
  kCoUtilisationDifference
};

struct TrendQuantityInfo {
  TrendQuantity quantity;
  const char* name;  // as the legend and the tooltip name it
  TrendAxis axis;
};

// Every quantity, in the order of the legend.
const std::vector<TrendQuantityInfo>& TrendQuantities();
const TrendQuantityInfo& InfoOf(TrendQuantity quantity);

// The title of an axis with its unit: "Depth below the throat top (m)".
const char* AxisTitle(TrendAxis axis);

struct TrendPoint {
  double date;      // days since 1899-12-30
  double value;     // in the unit of the quantity's axis
  std::size_t row;  // index into the rows
};

// Consecutive points of one quantity; a series breaks where a value is missing (a flat zone
// for the coke windows, never drawn as -1) so that no line bridges it.
using TrendSegment = std::vector<TrendPoint>;

struct TrendSeries {
  TrendQuantity quantity;
  std::vector<TrendSegment> segments;  // in date order
};

// The series of a quantity over rows in date order: one point per completed run with a finite
// value. Runs that did not complete are left out without a break (they are marked instead), and
// so are the files without a data date (IsUndated).
TrendSeries SeriesOf(const std::vector<ArchiveRow>& rows, TrendQuantity quantity);

// The value of one row's point in the series of a quantity, or none where the row has no point
// (SeriesOf's points, row by row).
std::optional<double> PointValueOf(const ArchiveRow& row, TrendQuantity quantity);

// A file that failed or gave a warning, to be marked on the time axis.
struct TrendMark {
  double date;
  std::size_t row;
  Outcome outcome;
  std::string message;
};
// None for a file without a data date.
std::vector<TrendMark> MarksOf(const std::vector<ArchiveRow>& rows);
// Whether the row is among MarksOf's.
bool IsMarked(const ArchiveRow& row);

// The zone's shape class of a diagnosed run, for the band of shape classes along the time axis.
struct ShapeBandPoint {
  double date;
  std::size_t row;
  ShapeClass shape;
};
// One point per completed run with a diagnosis, in row order; none for a file without a data
// date (IsUndated), which has no place on the time axis.
std::vector<ShapeBandPoint> ShapeBandOf(const std::vector<ArchiveRow>& rows);
// The class of the row's square in the band, or none where ShapeBandOf gives the row none.
std::optional<ShapeClass> ShapeBandClassOf(const ArchiveRow& row);

// A flat zone: no coke window (the count is below 1).
bool IsFlatZone(const HeadlineResults& headline);

}  // namespace cz

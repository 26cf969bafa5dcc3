#include "archive/trend_series.h"

#include <cmath>
#include <optional>

#include "run/run_message.h"

namespace cz {
namespace {

bool IsWindowQuantity(TrendQuantity quantity) {
  return quantity == TrendQuantity::kWindowCount || quantity == TrendQuantity::kWindowArea;
}

// The value of a completed run, or nothing where the quantity has none.
std::optional<double> ValueOf(const FileRun& run, TrendQuantity quantity) {
  const HeadlineResults& h = run.headline;
  if (IsWindowQuantity(quantity) && IsFlatZone(h)) return std::nullopt;
  double value = 0;
  switch (quantity) {
    case TrendQuantity::kZoneTop:
      value = h.zone_top;
      break;
    case TrendQuantity::kZoneFoot:
      value = h.zone_foot;
      break;
    case TrendQuantity::kReserveZoneAxis:
      value = h.reserve_zone_axis;
      break;
    case TrendQuantity::kReserveZoneWall:
      value = h.reserve_zone_wall;
      break;
    case TrendQuantity::kActiveHeight:
      value = h.active_height;
      break;
    case TrendQuantity::kWindowCount:
      value = h.coke_window_count;
      break;
    case TrendQuantity::kWindowArea:
      value = h.window_area_total;
      break;
    case TrendQuantity::kFlameTemp:
      value = h.flame_temp;
      break;
    case TrendQuantity::kHotMetal:
      value = h.hot_metal_per_day;
      break;
    case TrendQuantity::kCentreDifference:
      if (!run.diagnosis) return std::nullopt;
      value = run.diagnosis->Value("centre_difference");
      break;
    case TrendQuantity::kWallDifference:
      if (!run.diagnosis) return std::nullopt;
      value = run.diagnosis->Value("wall_difference");
      break;
  }
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<double> PointValueOf(const ArchiveRow& row, TrendQuantity quantity) {
  if (!row.run.completed || IsUndated(row)) return std::nullopt;
  return ValueOf(row.run, quantity);
}

bool IsMarked(const ArchiveRow& row) { return row.run.outcome != Outcome::kOk && !IsUndated(row); }

std::optional<ShapeClass> ShapeBandClassOf(const ArchiveRow& row) {
  if (!row.run.completed || !row.run.diagnosis || IsUndated(row)) return std::nullopt;
  return row.run.diagnosis->shape_class;
}

const std::vector<TrendQuantityInfo>& TrendQuantities() {
  static const std::vector<TrendQuantityInfo> quantities = {
      {TrendQuantity::kZoneTop, "Zone top", TrendAxis::kDepth},
      {TrendQuantity::kZoneFoot, "Zone foot", TrendAxis::kDepth},
      {TrendQuantity::kReserveZoneAxis, "Reserve zone at axis", TrendAxis::kDepth},
      {TrendQuantity::kReserveZoneWall, "Reserve zone at wall", TrendAxis::kDepth},
      {TrendQuantity::kActiveHeight, "Active height", TrendAxis::kHeight},
      {TrendQuantity::kWindowCount, "Coke windows", TrendAxis::kWindowCount},
      {TrendQuantity::kWindowArea, "Coke window area", TrendAxis::kWindowArea},
      {TrendQuantity::kFlameTemp, "Flame temperature", TrendAxis::kFlameTemp},
      {TrendQuantity::kHotMetal, "Hot metal", TrendAxis::kHotMetal},
      {TrendQuantity::kCentreDifference, "Centre difference", TrendAxis::kCoUtilisationDifference},
      {TrendQuantity::kWallDifference, "Wall difference", TrendAxis::kCoUtilisationDifference},
  };
  return quantities;
}

const TrendQuantityInfo& InfoOf(TrendQuantity quantity) {
  for (const TrendQuantityInfo& info : TrendQuantities()) {
    if (info.quantity == quantity) return info;
  }
  return TrendQuantities().front();
}

const char* AxisTitle(TrendAxis axis) {
  switch (axis) {
    case TrendAxis::kDepth:
      return "Depth below the throat top (m)";
    case TrendAxis::kHeight:
      return "Active height (m)";
    case TrendAxis::kWindowCount:
      return "Coke windows (number)";
    case TrendAxis::kWindowArea:
      return "Coke window area (m2)";
    case TrendAxis::kFlameTemp:
      return "Flame temperature (degC)";
    case TrendAxis::kHotMetal:
      return "Hot metal (t/day)";
    case TrendAxis::kCoUtilisationDifference:
      return "Mean minus axis or wall CO utilisation (points)";
  }
  return "";
}

bool IsFlatZone(const HeadlineResults& headline) { return headline.coke_window_count < 1; }

TrendSeries SeriesOf(const std::vector<ArchiveRow>& rows, TrendQuantity quantity) {
  TrendSeries series{quantity, {}};
  bool broken = true;  // the next point starts a new segment
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i].run.completed || IsUndated(rows[i])) continue;
    const std::optional<double> value = PointValueOf(rows[i], quantity);
    if (!value) {
      broken = true;
      continue;
    }
    if (broken) series.segments.emplace_back();
    series.segments.back().push_back({rows[i].date, *value, i});
    broken = false;
  }
  return series;
}

std::vector<ShapeBandPoint> ShapeBandOf(const std::vector<ArchiveRow>& rows) {
  std::vector<ShapeBandPoint> band;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (const std::optional<ShapeClass> shape = ShapeBandClassOf(rows[i])) {
      band.push_back({rows[i].date, i, *shape});
    }
  }
  return band;
}

std::vector<TrendMark> MarksOf(const std::vector<ArchiveRow>& rows) {
  std::vector<TrendMark> marks;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!IsMarked(rows[i])) continue;
    marks.push_back({rows[i].date, i, rows[i].run.outcome, RunMessage(rows[i].run)});
  }
  return marks;
}

}  // namespace cz

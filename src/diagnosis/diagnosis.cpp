#include "diagnosis/diagnosis.h"

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

#include "data/data_lines.h"
#include "diagnosis/gas_distribution.h"
#include "diagnosis/verdicts.h"
#include "diagnosis/zone_shape.h"
#include "zone/level_caps.h"

namespace cz {
namespace {

constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

// The cap flags compare the stored doubles: the caps store exactly these values.
void FlagCaps(const CalcState& s, RingProfile& r) {
  for (std::size_t k = 1; k <= 8; ++k) {
    r.reserve_capped[k] = s.reserve_zone_level[k] == kReserveZoneLevelCap;
    r.softening_capped[k] = s.softening_level[k] == kSofteningLevelCap;
    r.melting_capped[k] = s.melting_level[k] == kMeltingLevelCap;
  }
}

RingProfile ProfileOf(const CalcState& s, const GasDistribution& g) {
  RingProfile r;
  for (std::size_t k = 1; k <= 8; ++k) {
    r.softening[k] = s.softening_level[k];
    r.melting[k] = s.melting_level[k];
    r.thickness[k] = s.melting_level[k] - s.softening_level[k];
    r.co_utilisation[k] = g.co_utilisation[k];
    r.temp_ratio[k] = g.temp_ratio[k];
    r.dilution[k] = g.dilution[k];
  }
  FlagCaps(s, r);
  return r;
}

Array1<bool, 8> CappedLevels(const RingProfile& r) {
  Array1<bool, 8> capped{};
  for (std::size_t k = 1; k <= 8; ++k) capped[k] = r.LevelCapped(k);
  return capped;
}

double RingNumber(std::size_t ring) { return ring == 0 ? kNoValue : static_cast<double>(ring); }

std::vector<DiagnosisIndex> ShapeIndices(const CalcState& s, const RingProfile& r,
                                         const ZoneShape& z, double layer_pair) {
  const bool wall_capped = r.LevelCapped(8);
  const double root_softening = wall_capped ? kNoValue : s.softening_level[8];
  const double root_melting = wall_capped ? kNoValue : s.melting_level[8];
  return {
      {"apex_level", "m",
       "shallowest softening level of the rings not at a cap, below the top "
       "of the throat",
       z.apex_level},
      {"apex_ring", "none", "ring of that level (1 the axis .. 8 the wall)",
       RingNumber(z.apex_ring)},
      {"apex_height_above_tuyeres", "m", "height of the apex above the tuyere level, 25.6 - apex",
       kMeltingLevelCap - z.apex_level},
      {"root_softening_level", "m",
       "softening level of the wall ring, the zone's root; none "
       "when the wall ring is at a cap",
       root_softening},
      {"root_melting_level", "m",
       "melting level of the wall ring; none when the wall ring is "
       "at a cap",
       root_melting},
      {"wall_zone_thickness", "m",
       "melting minus softening level of the wall ring; none when "
       "it is at a cap",
       root_melting - root_softening},
      {"active_height", "m", "active height of the zone", s.active_height},
      {"coke_window_count", "none", "number of coke windows; -1 for none",
       static_cast<double>(s.coke_window_count)},
      {"window_area_total", "m2", "total area of the coke windows", s.window_area_total},
      {"zone_span", "m", "deepest minus shallowest softening level of the rings not at a cap",
       z.span},
      {"layer_pair", "m",
       "height of one coke and ore layer pair: layer_descent / charges per "
       "hour",
       layer_pair},
      {"leg_below_apex", "m",
       "far leg's softening level (the outermost ring not at a cap for an "
       "apex in rings 1-4, the innermost else) minus the apex's",
       z.leg_below_apex},
      {"trough_depth", "m",
       "deepest trough between a softening minimum in ring 1 or 2 and one "
       "further out, below the deeper of the two",
       z.trough_depth},
  };
}

std::vector<DiagnosisIndex> GasIndices(const CalcState& s, const GasDistribution& g) {
  return {
      {"top_co_utilisation", "%", "CO utilisation CO2 / (CO + CO2) x 100 of the top gas",
       g.top_co_utilisation},
      {"mean_co_utilisation", "%", "area-weighted mean CO utilisation of the eight probe points",
       g.mean_co_utilisation},
      {"axis_co_utilisation", "%", "CO utilisation at probe point 1 (the axis)",
       g.co_utilisation[1]},
      {"wall_co_utilisation", "%", "CO utilisation at probe point 8 (the wall)",
       g.co_utilisation[8]},
      {"centre_difference", "points",
       "mean minus axis CO utilisation: how much worse the axis "
       "gas is used",
       g.centre_difference},
      {"wall_difference", "points",
       "mean minus wall CO utilisation: how much worse the wall gas "
       "is used",
       g.wall_difference},
      {"peak_co_utilisation", "%", "best CO utilisation of rings 3 to 7", g.peak_co_utilisation},
      {"peak_ring", "none", "ring of that peak", RingNumber(g.peak_ring)},
      {"wall_below_peak", "points", "peak minus wall CO utilisation", g.wall_below_peak},
      {"mean_probe_temp", "degC", "area-weighted mean gas temperature of the eight probe points",
       g.mean_probe_temp},
      {"axis_probe_temp", "degC", "gas temperature at probe point 1", s.probe_temp[1]},
      {"wall_probe_temp", "degC", "gas temperature at probe point 8", s.probe_temp[8]},
      {"axis_temp_ratio", "dimensionless", "axis gas temperature over the area mean",
       g.temp_ratio[1]},
      {"wall_temp_ratio", "dimensionless", "wall gas temperature over the area mean",
       g.temp_ratio[8]},
      {"dilution_min", "dimensionless",
       "smallest (CO + CO2) of a probe point over that of the "
       "top gas",
       g.dilution_min},
      {"dilution_min_ring", "none", "probe point of that smallest ratio",
       RingNumber(g.dilution_min_ring)},
      {"wall_gas_load", "dimensionless",
       "wall ring's share of the blast over its share of the "
       "throat area (shown only: the ring distribution barely follows the probe)",
       g.wall_gas_load},
  };
}

std::string RootSection(const CalcState& s, const RingProfile& r) {
  return r.LevelCapped(8) ? std::string() : SectionAtDepth(s.softening_level[8]);
}

// "Centre difference" of "centre_difference".
std::string Label(const std::string& name) {
  std::string label = name;
  for (char& c : label) {
    if (c == '_') c = ' ';
  }
  if (!label.empty() && label[0] >= 'a' && label[0] <= 'z')
    label[0] = static_cast<char>(label[0] - 'a' + 'A');
  return label;
}

// "Centre difference 14.30 points: 3.10 points above this furnace's 30-day median 11.20
// (spread 1.00, 24 runs)"; ratios with three decimals and no unit.
std::string HistoryLine(const DiagnosisIndex& index, const IndexBaseline& b) {
  const double off = index.value - b.median;
  const bool ratio = index.unit == "dimensionless" || index.unit == "none";
  const int decimals = ratio ? 3 : 2;
  const std::string unit = ratio ? "" : " " + index.unit;
  char text[320];
  std::snprintf(text, sizeof text,
                "%s %.*f%s: %.*f%s %s this furnace's %g-day median %.*f (spread %.*f, %d runs)",
                Label(index.name).c_str(), decimals, index.value, unit.c_str(), decimals,
                std::fabs(off), unit.c_str(), off < 0 ? "below" : "above", kBaselineDays, decimals,
                b.median, decimals, b.spread, b.runs);
  return text;
}

}  // namespace

const char* ShapeClassName(ShapeClass shape) {
  switch (shape) {
    case ShapeClass::kFlat:
      return "flat";
    case ShapeClass::kInvertedV:
      return "inverted-v";
    case ShapeClass::kV:
      return "v";
    case ShapeClass::kW:
      return "w";
    case ShapeClass::kIrregular:
      return "irregular";
  }
  return "irregular";
}

std::optional<ShapeClass> ShapeClassNamed(const std::string& name) {
  for (ShapeClass c : {ShapeClass::kFlat, ShapeClass::kInvertedV, ShapeClass::kV, ShapeClass::kW,
                       ShapeClass::kIrregular}) {
    if (name == ShapeClassName(c)) return c;
  }
  return std::nullopt;
}

const DiagnosisIndex* Diagnosis::Find(const std::string& name) const {
  for (const DiagnosisIndex& index : indices) {
    if (index.name == name) return &index;
  }
  return nullptr;
}

double Diagnosis::Value(const std::string& name) const {
  const DiagnosisIndex* index = Find(name);
  return index == nullptr ? kNoValue : index->value;
}

Diagnosis Diagnose(const CalcState& s) {
  std::fexcept_t flags;
  std::fegetexceptflag(&flags, FE_ALL_EXCEPT);
  const GasDistribution gas = DistributeGas(s);
  Diagnosis d;
  d.rings = ProfileOf(s, gas);
  const double layer_pair = s.layer_descent / StoredLine(s, kChargesPerHour_197);
  const ZoneShape shape = ClassifyZone(d.rings.softening, CappedLevels(d.rings),
                                       static_cast<double>(s.coke_window_count), layer_pair);
  d.shape_class = shape.shape_class;
  d.root_section = RootSection(s, d.rings);
  d.indices = ShapeIndices(s, d.rings, shape, layer_pair);
  for (DiagnosisIndex& index : GasIndices(s, gas)) d.indices.push_back(std::move(index));
  d.verdicts = FindVerdicts(d);
  std::fesetexceptflag(&flags, FE_ALL_EXCEPT);
  return d;
}

std::vector<std::string> ChargingDirections(const Diagnosis& diagnosis) {
  std::vector<std::string> directions;
  for (const Verdict& v : diagnosis.verdicts) {
    if (v.direction.empty()) continue;
    bool seen = false;
    for (const std::string& d : directions) seen = seen || d == v.direction;
    if (!seen) directions.push_back(v.direction);
  }
  return directions;
}

std::vector<std::string> HistoryLines(const Diagnosis& diagnosis) {
  std::vector<std::string> lines;
  for (const IndexBaseline& b : diagnosis.baseline.indices) {
    const DiagnosisIndex* index = diagnosis.Find(b.index);
    if (index != nullptr && std::isfinite(index->value)) lines.push_back(HistoryLine(*index, b));
  }
  return lines;
}

void AttachBaseline(Diagnosis& diagnosis, Baseline baseline) {
  diagnosis.baseline = std::move(baseline);
  for (Verdict& v : diagnosis.verdicts) {
    v.history.clear();
    for (const std::string& name : v.indices) {
      const DiagnosisIndex* index = diagnosis.Find(name);
      const IndexBaseline* b = diagnosis.baseline.Find(name);
      if (index != nullptr && b != nullptr) v.history.push_back(HistoryLine(*index, *b));
    }
  }
}

}  // namespace cz

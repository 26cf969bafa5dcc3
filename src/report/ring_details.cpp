#include "report/ring_details.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>

#include "data/field_schema.h"
#include "report/heat_units.h"
#include "zone/coke_window_capacity.h"
#include "zone/level_caps.h"

namespace cz {
namespace {

constexpr std::size_t kPoints = 8;

// One row of a table: the field, how it is called, its decimals and, where the field changes
// its unit during a run, the unit it holds at its end (empty: the schema's unit).
struct RowLayout {
  const char* label;
  const char* field;
  int decimals;
  std::string unit = {};
  double (*convert)(double) = nullptr;  // into `unit`, from the unit the state holds
};

// The values of the field `name` of `s`, elements 1 to `count` (a scalar: one value).
std::vector<double> ValuesOf(const CalcState& s, const std::string& name, std::size_t count) {
  std::vector<double> values;
  VisitFields(s, [&](const char* field, const auto& value) {
    if (name != field) return;
    using T = std::decay_t<decltype(value)>;
    if constexpr (std::is_arithmetic_v<T>) {
      values.push_back(static_cast<double>(value));
    } else if constexpr (!std::is_same_v<T, std::string> && requires { value[1] + 0; }) {
      for (std::size_t k = 1; k <= count && k <= value.size(); ++k) {
        values.push_back(static_cast<double>(value[k]));
      }
    }
  });
  return values;
}

DetailsRow MakeRow(const CalcState& s, const RowLayout& layout, std::size_t count) {
  const FieldDescription* description = FindField(layout.field);
  DetailsRow row;
  row.label = layout.label;
  row.field = layout.field;
  row.unit = !layout.unit.empty() ? layout.unit : description != nullptr ? description->unit : "";
  row.meaning = description != nullptr ? description->meaning : "";
  row.decimals = layout.decimals;
  row.values = ValuesOf(s, layout.field, count);
  if (layout.convert != nullptr) {
    for (double& value : row.values) value = layout.convert(value);
  }
  for (double value : row.values) row.texts.push_back(FixedText(value, layout.decimals));
  return row;
}

std::vector<std::string> NumberedColumns(const std::string& word, std::size_t count) {
  std::vector<std::string> columns;
  for (std::size_t k = 1; k <= count; ++k) columns.push_back(word + " " + std::to_string(k));
  return columns;
}

DetailsTable MakeTable(const CalcState& s, std::string title, std::vector<std::string> columns,
                       const std::vector<RowLayout>& rows) {
  DetailsTable table{std::move(title), std::move(columns), {}};
  for (const RowLayout& layout : rows)
    table.rows.push_back(MakeRow(s, layout, table.columns.size()));
  return table;
}

// The windows drawing turns the layer thicknesses into millimetres; without windows they stay
// in metres.
std::string LayerUnit(const CalcState& s) { return s.coke_window_count >= 1 ? "mm" : "m"; }

std::size_t WindowCount(const CalcState& s) {
  return static_cast<std::size_t>(StoredCokeWindows(s.coke_window_count));
}

// The windows numbered as the results text lists them: window 1 is the last one stored.
void NumberAsTheResultsText(DetailsTable& table) {
  for (DetailsRow& row : table.rows) {
    std::reverse(row.values.begin(), row.values.end());
    std::reverse(row.texts.begin(), row.texts.end());
  }
}

std::string RingList(const std::vector<std::size_t>& rings) {
  if (rings.empty()) return "in no ring";
  std::string text = rings.size() == 1 ? "in ring " : "in rings ";
  for (std::size_t i = 0; i < rings.size(); ++i) {
    text += (i == 0 ? "" : ", ") + std::to_string(rings[i]);
  }
  return text;
}

std::string AtCap(const char* what, const char* cap, const Array1<double, 8>& levels,
                  double cap_value) {
  std::vector<std::size_t> rings;
  for (std::size_t k = 1; k <= kPoints; ++k) {
    if (levels[k] == cap_value) rings.push_back(k);
  }
  return std::string(what) + " at " + cap + " m " + RingList(rings);
}

// A zone too flat for coke windows: its window count is a marker (-1 or 0), and the layer
// thicknesses divided by it mean nothing.
void MarkNoResults(RingDetails& details) {
  for (DetailsTable& table : details.tables) {
    for (DetailsRow& row : table.rows) {
      if (row.field != "coke_window_count" && row.field != "coke_layer_thickness" &&
          row.field != "ore_layer_thickness") {
        continue;
      }
      row.no_result = true;
      for (std::string& text : row.texts) text = "-";
    }
  }
}

std::string Padded(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

}  // namespace

std::string FixedText(double value, int decimals) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  char buffer[400];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (error != std::errc{}) return "?";
  std::string text(buffer, end);
  if (text.find_first_not_of("-0.") == std::string::npos && text[0] == '-') text.erase(0, 1);
  return text;
}

std::string CapsLine(const CalcState& s) {
  return "Capped: " + AtCap("softening level", "24.6", s.softening_level, kSofteningLevelCap) +
         "; " + AtCap("melting level", "25.6", s.melting_level, kMeltingLevelCap) + "; " +
         AtCap("reserve zone", "21.6", s.reserve_zone_level, kReserveZoneLevelCap) + ".";
}

RingDetails RingDetailsOf(const CalcState& s) {
  const std::vector<std::string> points = NumberedColumns("Point", kPoints);
  const std::vector<std::string> rings = NumberedColumns("Ring", kPoints);
  RingDetails details;
  details.tables.push_back(MakeTable(s, "Probe data", points,
                                     {{"Gas temperature", "probe_temp", 1},
                                      {"Fitted temperature", "point_fit_temp", 1},
                                      {"CO", "probe_co", 2},
                                      {"CO2", "probe_co2", 2},
                                      {"H2", "probe_h2", 2},
                                      {"N2", "probe_n2", 2}}));
  details.tables.push_back(MakeTable(s, "Point balances (per 1000 m3 of hot blast)", points,
                                     {{"Hot metal", "point_hot_metal", 2},
                                      {"Coke", "point_coke", 2},
                                      {"Sinter 1", "point_sinter1", 2},
                                      {"Sinter 2", "point_sinter2", 2},
                                      {"Carbon outside the tuyeres", "point_carbon", 2},
                                      {"Gas volume", "point_gas_volume", 1}}));
  details.tables.push_back(MakeTable(s, "Ring blast and burden", rings,
                                     {{"Hot blast", "ring_blast", 0},
                                      {"Descent rate", "ring_descent_rate", 3},
                                      {"Coke", "ring_coke", 1},
                                      {"Sinter 1", "ring_sinter1", 1},
                                      {"Sinter 2", "ring_sinter2", 1}}));
  details.tables.push_back(
      MakeTable(s, "Upper zone", rings,
                {{"Alfa", "alfa_coefficient", 5},
                 {"K1", "k1_coefficient", 3, kCoefficientUnit, InMegajoules},
                 {"Reserve-zone level", "reserve_zone_level", 3},
                 {"Reserve-zone gas temperature", "reserve_zone_gas_temp", 1}}));
  details.tables.push_back(MakeTable(s, "Lower zone", rings,
                                     {{"K2", "k2_coefficient", 3, kCoefficientUnit, InMegajoules},
                                      {"Softening level", "softening_level", 3},
                                      {"Melting level", "melting_level", 3},
                                      {"Coke at the softening level", "ring_coke_at_softening", 1},
                                      {"Coke at the melting level", "ring_coke_at_melting", 1}}));
  details.tables.push_back(MakeTable(s, "Coke layers", rings,
                                     {{"Coke layer", "coke_layer_thickness", 3, LayerUnit(s)},
                                      {"Ore layer", "ore_layer_thickness", 3, LayerUnit(s)}}));
  details.tables.push_back(MakeTable(s, "Zone", {"Value"},
                                     {{"Coke windows", "coke_window_count", 0},
                                      {"Active height", "active_height", 3},
                                      {"Deepest melting level", "melting_level_max", 3},
                                      {"Window area, total", "window_area_total", 3}}));
  details.tables.push_back(
      MakeTable(s, "Coke windows", NumberedColumns("Window", WindowCount(s)),
                {{"Position (radius)", "window_radius", 3}, {"Area", "window_area", 3}}));
  NumberAsTheResultsText(details.tables.back());
  if (s.coke_window_count < 1) MarkNoResults(details);
  details.caps_line = CapsLine(s);
  return details;
}

std::vector<std::string> RingDetailsText(const RingDetails& details, std::size_t max_width) {
  constexpr std::size_t kLabelWidth = 40;  // at least; as wide as the table's longest label
  constexpr std::size_t kColumnWidth = 12;
  std::vector<std::string> lines;
  for (const DetailsTable& table : details.tables) {
    std::size_t label_width = kLabelWidth;
    for (const DetailsRow& row : table.rows) {
      label_width = std::max(label_width, row.label.size() + row.unit.size() + 3);
    }
    const std::size_t per_block =
        max_width == 0 ? std::size_t{0}
                       : std::max<std::size_t>(
                             1, (std::max(max_width, label_width) - label_width) / kColumnWidth);
    if (!lines.empty()) lines.emplace_back();
    lines.push_back(table.title);
    if (table.columns.empty()) {
      lines.emplace_back("  none");
      continue;
    }
    const std::size_t count = table.columns.size();
    const std::size_t block = per_block == 0 ? count : per_block;
    for (std::size_t first = 0; first < count; first += block) {
      const std::size_t last = std::min(count, first + block);
      if (first > 0) lines.emplace_back();
      std::string header(label_width, ' ');
      for (std::size_t c = first; c < last; ++c) header += Padded(table.columns[c], kColumnWidth);
      lines.push_back(header);
      for (const DetailsRow& row : table.rows) {
        std::string line = row.label + " [" + row.unit + "]";
        line.resize(label_width, ' ');
        for (std::size_t c = first; c < last; ++c) line += Padded(row.texts[c], kColumnWidth);
        lines.push_back(line);
      }
    }
  }
  lines.emplace_back();
  lines.push_back(details.caps_line);
  return lines;
}

}  // namespace cz

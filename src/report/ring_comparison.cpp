#include "report/ring_comparison.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "report/ring_details.h"

namespace cz {
namespace {

constexpr const char* kPerWindowTable = "Coke windows";

// The value in the unit both runs are compared in: metres for a thickness held in mm.
double InCommonUnit(double value, const std::string& unit, bool to_metres) {
  return to_metres && unit == "mm" ? value / 1000.0 : value;
}

double RelativeChange(double a, double b) {
  if (a == b) return 0.0;
  if (!std::isfinite(a) || !std::isfinite(b)) return std::numeric_limits<double>::infinity();
  return std::fabs(b - a) / std::max(std::fabs(a), std::fabs(b));
}

void AddRows(const DetailsTable& table_a, const DetailsTable& table_b,
             std::vector<ComparisonRow>& rows) {
  for (std::size_t r = 0; r < table_a.rows.size() && r < table_b.rows.size(); ++r) {
    const DetailsRow& a = table_a.rows[r];
    const DetailsRow& b = table_b.rows[r];
    const bool to_metres = a.unit != b.unit;
    for (std::size_t c = 0; c < a.values.size() && c < b.values.size(); ++c) {
      ComparisonRow row;
      row.table = table_a.title;
      row.label = a.label;
      row.field = a.field;
      row.column = table_a.columns[c];
      row.unit = to_metres ? "m" : a.unit;
      row.meaning = a.meaning;
      row.decimals = to_metres && a.unit == "mm" ? a.decimals + 3 : a.decimals;
      row.first = InCommonUnit(a.values[c], a.unit, to_metres);
      row.second = InCommonUnit(b.values[c], b.unit, to_metres);
      row.difference = row.second - row.first;
      row.relative_change = RelativeChange(row.first, row.second);
      rows.push_back(std::move(row));
    }
  }
}

std::string Padded(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

}  // namespace

std::vector<ComparisonRow> CompareRuns(const CalcState& first, const CalcState& second) {
  const RingDetails a = RingDetailsOf(first);
  const RingDetails b = RingDetailsOf(second);
  std::vector<ComparisonRow> rows;
  for (std::size_t t = 0; t < a.tables.size() && t < b.tables.size(); ++t) {
    if (a.tables[t].title == kPerWindowTable) continue;
    AddRows(a.tables[t], b.tables[t], rows);
  }
  std::stable_sort(rows.begin(), rows.end(), [](const ComparisonRow& x, const ComparisonRow& y) {
    return x.relative_change > y.relative_change;
  });
  return rows;
}

std::vector<std::string> ComparisonText(const std::vector<ComparisonRow>& rows,
                                        const std::string& first_name,
                                        const std::string& second_name) {
  constexpr std::size_t kFigureWidth = 52;
  constexpr std::size_t kValueWidth = 14;
  std::vector<std::string> lines;
  lines.push_back("A: " + first_name);
  lines.push_back("B: " + second_name);
  std::string header = "Figure";
  header.resize(kFigureWidth, ' ');
  header += Padded("A", kValueWidth) + Padded("B", kValueWidth) + Padded("B - A", kValueWidth) +
            Padded("change", kValueWidth / 2 + 2);
  lines.push_back(header);
  for (const ComparisonRow& row : rows) {
    std::string line = row.label + ", " + row.column + " [" + row.unit + "]";
    line.resize(std::max(line.size(), kFigureWidth), ' ');
    const std::string change =
        std::isinf(row.relative_change) ? "n/a" : FixedText(100.0 * row.relative_change, 1) + "%";
    line += Padded(FixedText(row.first, row.decimals), kValueWidth) +
            Padded(FixedText(row.second, row.decimals), kValueWidth) +
            Padded(FixedText(row.difference, row.decimals), kValueWidth) +
            Padded(change, kValueWidth / 2 + 2);
    lines.push_back(line);
  }
  return lines;
}

}  // namespace cz

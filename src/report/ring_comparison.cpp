#include "report/ring_comparison.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "report/ring_details.h"

namespace cz {
namespace {

constexpr const char* kPerWindowTable = "Coke windows";

// The value in metres for a thickness held in mm.
double InCommonUnit(double value, const std::string& unit) {
  return unit == "mm" ? value / 1000.0 : value;
}

double RelativeChange(double base, double other) {
  if (base == other) return 0.0;
  if (!std::isfinite(base) || !std::isfinite(other)) return std::nan("");
  if (base == 0.0)
    return other > 0.0 ? std::numeric_limits<double>::infinity()
                       : -std::numeric_limits<double>::infinity();
  return (other - base) / std::fabs(base);
}

// What the ranking orders by: the size of the change; one that is no number first, the rows
// without a result last.
double RankOf(const ComparisonRow& row) {
  if (row.no_result()) return -1.0;
  if (std::isnan(row.relative_change)) return std::numeric_limits<double>::infinity();
  return std::fabs(row.relative_change);
}

void AddRows(const DetailsTable& table_a, const DetailsTable& table_b,
             std::vector<ComparisonRow>& rows) {
  for (std::size_t r = 0; r < table_a.rows.size() && r < table_b.rows.size(); ++r) {
    const DetailsRow& a = table_a.rows[r];
    const DetailsRow& b = table_b.rows[r];
    const bool in_metres = a.unit == "mm" || b.unit == "mm";
    for (std::size_t c = 0; c < a.values.size() && c < b.values.size(); ++c) {
      ComparisonRow row;
      row.table = table_a.title;
      row.label = a.label;
      row.field = a.field;
      row.column = table_a.columns[c];
      row.unit = in_metres ? "m" : a.unit;
      row.meaning = a.meaning;
      row.decimals = in_metres ? std::max(a.decimals, b.decimals) + 3 : a.decimals;
      row.first = InCommonUnit(a.values[c], a.unit);
      row.second = InCommonUnit(b.values[c], b.unit);
      row.first_no_result = a.no_result;
      row.second_no_result = b.no_result;
      if (!row.no_result()) {
        row.difference = row.second - row.first;
        row.relative_change = RelativeChange(row.first, row.second);
      }
      rows.push_back(std::move(row));
    }
  }
}

std::string Padded(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

}  // namespace

std::vector<ComparisonRow> CompareRuns(const CalcState& base, const CalcState& other) {
  const RingDetails a = RingDetailsOf(base);
  const RingDetails b = RingDetailsOf(other);
  std::vector<ComparisonRow> rows;
  for (std::size_t t = 0; t < a.tables.size() && t < b.tables.size(); ++t) {
    if (a.tables[t].title == kPerWindowTable) continue;
    AddRows(a.tables[t], b.tables[t], rows);
  }
  std::stable_sort(rows.begin(), rows.end(), [](const ComparisonRow& x, const ComparisonRow& y) {
    return RankOf(x) > RankOf(y);
  });
  return rows;
}

std::string FirstText(const ComparisonRow& row) {
  return row.first_no_result ? "-" : FixedText(row.first, row.decimals);
}

std::string SecondText(const ComparisonRow& row) {
  return row.second_no_result ? "-" : FixedText(row.second, row.decimals);
}

std::string DifferenceText(const ComparisonRow& row) {
  if (row.no_result()) return "-";
  const std::string text = FixedText(row.difference, row.decimals);
  return row.difference > 0.0 && text.find_first_not_of("0.") != std::string::npos ? "+" + text
                                                                                   : text;
}

std::string RelativeChangeText(const ComparisonRow& row) {
  if (row.no_result()) return "-";
  if (!std::isfinite(row.relative_change)) return "n/a";
  const std::string text = FixedText(100.0 * row.relative_change, 1);
  const bool positive = row.relative_change > 0.0 && text != "0.0";
  return (positive ? "+" : "") + text + " %";
}

std::vector<std::string> ComparisonText(const std::vector<ComparisonRow>& rows,
                                        const std::string& base_name,
                                        const std::string& other_name) {
  constexpr std::size_t kFigureWidth = 52;
  constexpr std::size_t kValueWidth = 14;
  std::vector<std::string> lines;
  lines.push_back("A (base): " + base_name);
  lines.push_back("B: " + other_name);
  lines.emplace_back(kChangeRule);
  std::string header = "Figure";
  header.resize(kFigureWidth, ' ');
  header += Padded("A", kValueWidth) + Padded("B", kValueWidth) + Padded("B - A", kValueWidth) +
            Padded("(B - A)/|A|", kValueWidth);
  lines.push_back(header);
  for (const ComparisonRow& row : rows) {
    std::string line = row.label + ", " + row.column + " [" + row.unit + "]";
    line.resize(std::max(line.size(), kFigureWidth), ' ');
    line += Padded(FirstText(row), kValueWidth) + Padded(SecondText(row), kValueWidth) +
            Padded(DifferenceText(row), kValueWidth) + Padded(RelativeChangeText(row), kValueWidth);
    lines.push_back(line);
  }
  return lines;
}

}  // namespace cz

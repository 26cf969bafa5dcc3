// The ring details of a real run hold exactly the numbers of its JSON state, and the comparison
// built on them.
#include "report/ring_details.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>

#include <nlohmann/json.hpp>

#include "report/heat_units.h"
#include "report/ring_comparison.h"
#include "run/file_run.h"
#include "run/state_json.h"
#include "support/paths.h"

namespace cz {
namespace {

using Json = nlohmann::ordered_json;
using ::cz::testing::SamplePath;

FileRun ReferenceRun() {
  FileRunSettings settings;
  settings.keep_document = true;
  settings.keep_state = true;
  return RunProbeFile(SamplePath("2023-11-05.pzd"), settings);
}

// The JSON value of column c (0-based) of a row: element c of an array, or the scalar.
double JsonValue(const Json& value, std::size_t c) {
  const Json& element = value.is_array() ? value.at(c) : value;
  if (element.is_string()) return std::nan("");
  return element.get<double>();
}

// What column c of a row shows of the state's JSON value: the coke windows numbered as the
// results text lists them (window 1 the last stored), K1 and K2 in MJ as it gives them.
double ShownValue(const DetailsTable& table, const DetailsRow& row, const Json& value,
                  std::size_t c) {
  const std::size_t element = table.title == "Coke windows" ? table.columns.size() - 1 - c : c;
  const double held = JsonValue(value, element);
  const bool coefficient = row.field == "k1_coefficient" || row.field == "k2_coefficient";
  return coefficient ? InMegajoules(held) : held;
}

TEST(RingDetailsTest, ReferenceSampleTablesHoldTheNumbersOfItsJsonState) {
  const FileRun run = ReferenceRun();
  ASSERT_TRUE(run.completed) << run.error;
  const Json state = Json::parse(run.document)["state"];
  const RingDetails details = RingDetailsOf(*run.final_state);
  ASSERT_EQ(details.tables.size(), 8u);
  std::size_t cells = 0;
  for (const DetailsTable& table : details.tables) {
    for (const DetailsRow& row : table.rows) {
      ASSERT_TRUE(state.contains(row.field)) << row.field;
      ASSERT_EQ(row.values.size(), table.columns.size()) << row.field;
      EXPECT_FALSE(row.unit.empty()) << row.field;
      EXPECT_FALSE(row.meaning.empty()) << row.field;
      for (std::size_t c = 0; c < row.values.size(); ++c) {
        EXPECT_EQ(row.values[c], ShownValue(table, row, state[row.field], c))
            << row.field << " " << c;
        // The text is the value rounded to the row's decimals.
        EXPECT_NEAR(std::stod(row.texts[c]), row.values[c], 0.5 * std::pow(10.0, -row.decimals))
            << row.field << " " << row.texts[c];
        ++cells;
      }
    }
  }
  EXPECT_GT(cells, 8u * 30u);
  // The sample has coke windows: one column per window, layers in millimetres as drawn.
  const int windows = state["coke_window_count"].get<int>();
  ASSERT_GE(windows, 1);
  EXPECT_EQ(details.tables.back().columns.size(), static_cast<std::size_t>(windows));
  EXPECT_EQ(details.tables[5].rows[0].unit, "mm");
}

// The details and the results text of one run read alike: the same window numbers, K1 and K2
// in the same unit.
TEST(RingDetailsTest, WindowsAndCoefficientsAreNumberedAndInUnitsAsInTheResultsText) {
  FileRunSettings settings;
  settings.keep_state = true;
  settings.keep_report = true;
  const FileRun run = RunProbeFile(SamplePath("2023-11-05.pzd"), settings);
  ASSERT_TRUE(run.completed) << run.error;
  const RingDetails details = RingDetailsOf(*run.final_state);
  const auto after = [&](const std::string& heading, std::size_t line) {
    for (std::size_t i = 0; i < run.report.size(); ++i) {
      if (run.report[i].starts_with(heading)) return run.report.at(i + 1 + line);
    }
    return std::string("(no heading)");
  };
  // "j  area" lines below the heading and its separator; the details' "Window j" column.
  const DetailsTable& windows = details.tables.back();
  ASSERT_EQ(windows.title, "Coke windows");
  ASSERT_GE(windows.columns.size(), 4u);
  for (std::size_t j = 1; j <= windows.columns.size(); ++j) {
    const std::string line = after("Individual coke layer area", j);
    ASSERT_EQ(line.substr(0, line.find(' ')), std::to_string(j)) << line;
    EXPECT_EQ(windows.columns[j - 1], "Window " + std::to_string(j));
    EXPECT_NEAR(std::stod(line.substr(line.find(' '))), windows.rows[1].values[j - 1], 0.005)
        << "window " << j << ": " << line;
  }
  for (const auto& [heading, table, row] : {std::tuple{"K1 coefficient (MJ/h m3 degC):", 3, 1},
                                            {"K2 coefficient (MJ/h m3 degC):", 4, 0}}) {
    const DetailsRow& shown = details.tables[table].rows[row];
    EXPECT_EQ(shown.unit, "MJ/(h m3 degC)") << heading;
    for (std::size_t ring = 1; ring <= 8; ++ring) {
      const std::string line = after(heading, ring);  // "k  value"
      EXPECT_NEAR(std::stod(line.substr(line.find(' '))), shown.values[ring - 1], 0.005)
          << heading << " ring " << ring;
    }
  }
  // Each row's heading in the text states its unit.
  for (const std::string& line : RingDetailsText(details)) {
    if (line.starts_with("K1 ") || line.starts_with("K2 ")) {
      EXPECT_NE(line.find("[MJ/(h m3 degC)]"), std::string::npos) << line;
    }
  }
}

TEST(RingDetailsTest, CapsLineNamesTheRingsAtEachCap) {
  CalcState s;
  for (std::size_t k = 1; k <= 8; ++k) {
    s.softening_level[k] = 12.0;
    s.melting_level[k] = 14.0;
    s.reserve_zone_level[k] = 10.0;
  }
  EXPECT_EQ(CapsLine(s),
            "Capped: softening level at 24.6 m in no ring; melting level at 25.6 m in no ring; "
            "reserve zone at 21.6 m in no ring.");
  s.softening_level[7] = s.softening_level[8] = 24.6;
  s.melting_level[8] = 25.6;
  s.reserve_zone_level[2] = 21.6;
  s.reserve_zone_level[1] = 21.599999;  // below the cap: not capped
  EXPECT_EQ(CapsLine(s),
            "Capped: softening level at 24.6 m in rings 7, 8; melting level at 25.6 m in ring 8; "
            "reserve zone at 21.6 m in ring 2.");
}

TEST(RingDetailsTest, TextHasEveryTableAndTheCapsLine) {
  CalcState s;
  s.softening_level[3] = 17.25;
  s.coke_window_count = -1;
  const std::vector<std::string> lines = RingDetailsText(RingDetailsOf(s));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), CapsLine(s));
  bool softening = false;
  bool no_windows = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].starts_with("Softening level [m]")) {
      softening = lines[i].find(" 17.250 ") != std::string::npos;
    }
    if (lines[i] == "Coke windows" && i + 1 < lines.size()) no_windows = lines[i + 1] == "  none";
  }
  EXPECT_TRUE(softening);
  EXPECT_TRUE(no_windows);
}

TEST(RingDetailsTest, FixedTextIsLocaleFreeAndNamesNonNumbers) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  for (const Case& c :
       {Case{17.2549, 3, "17.255"}, Case{-0.0004, 3, "0.000"}, Case{1234567.5, 0, "1234568"},
        Case{std::nan(""), 2, "nan"}, Case{-INFINITY, 2, "-inf"}, Case{0.1, 5, "0.10000"}}) {
    EXPECT_EQ(FixedText(c.value, c.decimals), c.text) << c.value;
  }
}

// The change is B - A and the relative change (B - A) / |A|, both signed, A the base; the rows
// are ranked by the size of the change, falls and rises alike.
TEST(RingComparisonTest, SignedChangesAgainstTheBaseRankedBySize) {
  CalcState a;
  CalcState b;
  a.coke_window_count = b.coke_window_count = 3;
  a.softening_level[2] = 10.0;
  b.softening_level[2] = 12.0;  // +20 %
  a.k2_coefficient[5] = 100.0;
  b.k2_coefficient[5] = 50.0;  // -50 %
  a.melting_level[3] = -4.0;
  b.melting_level[3] = -3.0;  // +25 % of |A|: up from a negative base
  const std::vector<ComparisonRow> rows = CompareRuns(a, b);
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[0].field, "k2_coefficient");
  EXPECT_EQ(rows[0].column, "Ring 5");
  EXPECT_DOUBLE_EQ(rows[0].difference, InMegajoules(50.0) - InMegajoules(100.0));
  EXPECT_DOUBLE_EQ(rows[0].relative_change, -0.5);
  EXPECT_EQ(RelativeChangeText(rows[0]), "-50.0 %");
  EXPECT_EQ(rows[1].field, "melting_level");
  EXPECT_DOUBLE_EQ(rows[1].relative_change, 0.25);
  EXPECT_EQ(rows[2].field, "softening_level");
  EXPECT_DOUBLE_EQ(rows[2].difference, 2.0);
  EXPECT_EQ(DifferenceText(rows[2]), "+2.000");
  EXPECT_EQ(RelativeChangeText(rows[2]), "+20.0 %");

  // The other way round: every change turns its sign, the ranking stays by size.
  const std::vector<ComparisonRow> back = CompareRuns(b, a);
  EXPECT_EQ(back[0].field, "k2_coefficient");
  EXPECT_DOUBLE_EQ(back[0].relative_change, 1.0);  // 100 from 50
  EXPECT_DOUBLE_EQ(back[0].difference, InMegajoules(100.0) - InMegajoules(50.0));
  for (const ComparisonRow& row : rows) EXPECT_NE(row.table, "Coke windows");  // per window: no
}

// A flat zone's window count (-1) and its layer thicknesses are markers of "no result": "-",
// no change, never ranked above a real change; the thicknesses are in m in every pair, whether
// a run held them in mm (drawn windows) or in m.
TEST(RingComparisonTest, NoResultMarkersAreDashesAndLastAndThicknessesAlwaysInMetres) {
  CalcState with_windows;
  with_windows.coke_window_count = 2;
  with_windows.coke_layer_thickness[1] = 250.0;  // mm, as drawn
  with_windows.softening_level[1] = 10.0;
  CalcState flat;
  flat.coke_window_count = -1;
  flat.coke_layer_thickness[1] = 0.25;  // m, never drawn
  flat.softening_level[1] = 10.001;

  const std::vector<ComparisonRow> rows = CompareRuns(with_windows, flat);
  bool count_seen = false;
  bool real_seen_after_dash = false;
  bool dash_seen = false;
  for (const ComparisonRow& row : rows) {
    if (row.no_result()) {
      dash_seen = true;
      EXPECT_EQ(DifferenceText(row), "-") << row.field;
      EXPECT_EQ(RelativeChangeText(row), "-") << row.field;
      EXPECT_EQ(SecondText(row), "-") << row.field;
    } else if (dash_seen) {
      real_seen_after_dash = true;
    }
    if (row.field == "coke_window_count") {
      count_seen = true;
      EXPECT_TRUE(row.second_no_result);
      EXPECT_EQ(FirstText(row), "2");
    }
    if (row.field == "coke_layer_thickness" && row.column == "Ring 1") {
      EXPECT_EQ(row.unit, "m");
      EXPECT_DOUBLE_EQ(row.first, 0.25);
    }
  }
  EXPECT_TRUE(count_seen);
  EXPECT_FALSE(real_seen_after_dash) << "the rows without a result come last";
  for (const ComparisonRow& row : CompareRuns(with_windows, with_windows)) {
    if (row.field == "coke_layer_thickness") {
      EXPECT_EQ(row.unit, "m") << "both in mm: still m";
    }
  }
  const std::vector<std::string> text = ComparisonText(rows, "a.pzd", "b.pzd");
  EXPECT_EQ(text[0], "A (base): a.pzd");
  EXPECT_EQ(text[1], "B: b.pzd");
  EXPECT_EQ(text[2], kChangeRule);
}

}  // namespace
}  // namespace cz

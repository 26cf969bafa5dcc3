// The results text, on calculation states built by hand: its layout line by line, which charge
// components it lists, the coke layers and the number formats with the regional separators.
#include "report/results_report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "data/calc_state.h"

namespace cz {
namespace {

using ::testing::Contains;
using ::testing::ElementsAreArray;
using ::testing::Not;
using ::testing::StartsWith;

const NumberFormat kPoint{'.', ','};
const std::string kSeparator(44, '-');

// Ring arrays of the ten components listed after the coke, with their weighed-mass lines.
struct ComponentInput {
  Array1<double, 8> CalcState::*ring;
  std::size_t data_line;
  const char* weighed_text;
};
const std::array<ComponentInput, 10> kComponents{{
    {&CalcState::ring_sinter1, 1, "Sinter 1 weighted "},
    {&CalcState::ring_sinter2, 16, "Sinter 2 weighted "},
    {&CalcState::ring_supp1, 31, "Supplement 1 weighted "},
    {&CalcState::ring_supp2, 47, "Supplement 2 weighted "},
    {&CalcState::ring_supp3, 63, "Supplement 3 weighted "},
    {&CalcState::ring_supp4, 79, "Supplement 4 weighted "},
    {&CalcState::ring_nut1, 127, "Coke nut 1 weighted "},
    {&CalcState::ring_nut2, 143, "Coke nut 2 weighted "},
    {&CalcState::ring_flux1, 95, "Flux 1 weighted "},
    {&CalcState::ring_flux2, 111, "Flux 2 weighted "},
}};

class ResultsReportTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetState(); }

  // Every component charged: weighed and some of it in every ring, the wall ring included.
  static void ChargeAllComponents() {
    CalcState& s = state();
    for (const ComponentInput& c : kComponents) {
      s.data_lines[c.data_line] = 1000.0;
      for (std::size_t k = 1; k <= 8; ++k) (s.*c.ring)[k] = 100.0;
    }
  }

  static std::vector<std::string> Report(const NumberFormat& format = kPoint) {
    return WriteResultsReport("Title", format);
  }

  // The lines after "Individual coke layer area (m2): " and its separator, up to the next one.
  static std::vector<std::string> AreaLines(const std::vector<std::string>& report) {
    auto line = std::find(report.begin(), report.end(), "Individual coke layer area (m2): ");
    EXPECT_NE(line, report.end());
    if (line == report.end()) return {};
    line += 2;
    return {line, std::find(line, report.end(), kSeparator)};
  }
};

// The whole layout with one further component (sinter 1) and one coke layer. Values are chosen
// so that each rounding is plain by hand: exact halves go away from zero (20000.5 -> 20001,
// 15.125 -> 15.13, 900.25 -> 900.3); 2.675 is 2.67499999... in binary (-> 2.67) and 12.345 is
// 12.34500000000000064... (-> 12.35).
TEST_F(ResultsReportTest, WritesEveryLineInOrder) {
  CalcState& s = state();
  for (std::size_t k = 1; k <= 8; ++k) {
    const double x = static_cast<double>(k);
    s.probe_temp[k] = 100 * x + 0.4;
    s.probe_co[k] = 20 + x / 4;
    s.probe_co2[k] = 15 + x / 8;
    s.probe_h2[k] = x / 2;
    s.ring_blast[k] = 20000 * x + 0.5;
    s.ring_coke[k] = 1500 * x;
    s.ring_sinter1[k] = 5000 * x;
    s.ring_sinter2[k] = k < 8 ? 700.0 : 0.0;  // none at the wall: left out
    s.k1_coefficient[k] = 1000 * x;
    s.alfa_coefficient[k] = 0.5 + x / 16;
    s.reserve_zone_gas_temp[k] = 900 + x / 4;
    s.reserve_zone_level[k] = 10 + x / 2;
    s.k2_coefficient[k] = 2000 * x;
    s.softening_level[k] = 15 + x / 4;
    s.melting_level[k] = 17 + x / 4;
  }
  s.probe_temp[9] = 150.5;
  s.probe_co[9] = 22.1;
  s.probe_co2[9] = 20.05;
  s.probe_h2[9] = 1.5;
  s.data_lines[178] = 180123.6;
  s.blast_calculated = 179000.2;
  s.data_lines[159] = 12000;
  s.calc_coke = 11999.5;
  s.data_lines[1] = 40000;
  s.calc_sinter1 = 39876.4;
  s.data_lines[16] = 3000;
  s.softening_temp = 1150.4;
  s.melting_temp = 1350.6;
  s.melting_level_max = 19;
  s.active_height = 1.75;
  s.coke_window_count = 1;
  s.window_area[1] = 2.675;
  s.window_area_total = 12.345;

  const std::string S = kSeparator;
  // One row of this table per line or group of lines of the report.
  // clang-format off
  const std::vector<std::string> expected = {
      S, "11:20 05 November 2023", S, "BBP data:", S, "   Temp.     CO      CO2      H2  ",
      "1   100   20.25   15.13    0.50",
      "2   200   20.50   15.25    1.00",
      "3   300   20.75   15.38    1.50",
      "4   400   21.00   15.50    2.00",
      "5   500   21.25   15.63    2.50",
      "6   600   21.50   15.75    3.00",
      "7   700   21.75   15.88    3.50",
      "8   800   22.00   16.00    4.00",
      S, "BF 151   22.10   20.05    1.50", S,
      "Hot blast  measured180124 (m3/h):", "Hot blast calculated 179000 (m3/h):", S,
      "1  20001", "2  40001", "3  60001", "4  80001",
      "5  100001", "6  120001", "7  140001", "8  160001",
      S, "Coke weighted 12000 (kg/chg):", "Coke calculated 12000 (kg/chg):", S,
      "1  1500", "2  3000", "3  4500", "4  6000", "5  7500", "6  9000", "7  10500", "8  12000",
      S, "Sinter 1 weighted 40000 (kg/chg):", "Sinter 1 calculated 39876  (kg/chg):", S,
      "1  5000", "2  10000", "3  15000", "4  20000",
      "5  25000", "6  30000", "7  35000", "8  40000",
      S, "K1 coefficient (MJ/h m3 degC):", S,
      "1  4.17", "2  8.34", "3  12.51", "4  16.68", "5  20.85", "6  25.02", "7  29.19", "8  33.36",
      S, "Alfa coefficient:", S,
      "1  0.5625", "2  0.6250", "3  0.6875", "4  0.7500",
      "5  0.8125", "6  0.8750", "7  0.9375", "8  1.0000",
      S, "Gas temperature in reserve zone (degC):", S,
      "1  900.3", "2  900.5", "3  900.8", "4  901.0",
      "5  901.3", "6  901.5", "7  901.8", "8  902.0",
      S, "Reserve zone (1000 degC)levels  (m):", S,
      "1  10.50", "2  11.00", "3  11.50", "4  12.00",
      "5  12.50", "6  13.00", "7  13.50", "8  14.00",
      S, "K2 coefficient (MJ/h m3 degC):", S,
      "1  8.34", "2  16.68", "3  25.02", "4  33.36",
      "5  41.70", "6  50.04", "7  58.38", "8  66.72",
      S, "Softening isotherm levels 1150 deg.C    (m):", S,
      "1  15.25", "2  15.50", "3  15.75", "4  16.00",
      "5  16.25", "6  16.50", "7  16.75", "8  17.00",
      S, "Melting isotherm levels 1351 degC    (m):", S,
      "1  17.25", "2  17.50", "3  17.75", "4  18.00",
      "5  18.25", "6  18.50", "7  18.75", "8  19.00",
      S, "Cohesive zone geometry:", S,
      "Top situation 15.25m", "Foot situation 19.00m", "Active height 1.75m",
      S, "Coke layers number: 1",
      S, "Individual coke layer area (m2): ",
      S, "1  2.67",
      S, "Total : 12.35m2",
      S, " "};
  // clang-format on
  EXPECT_THAT(WriteResultsReport("11:20 05 November 2023", kPoint), ElementsAreArray(expected));
}

struct LineCountCase {
  int components_left_out;  // the last ones of the list
  int coke_window_count;
  std::size_t lines;
};

// 252 lines with all ten components and no coke layer; one more per layer; 12 fewer per
// component left out.
TEST_F(ResultsReportTest, LineCountFollowsComponentsAndLayers) {
  const LineCountCase cases[] = {{0, 3, 255},  {0, 1, 253},  {0, 0, 252},
                                 {0, -1, 252}, {0, -3, 252}, {1, 3, 243},
                                 {3, -1, 216}, {10, 2, 134}, {0, 50, 302}};
  for (const LineCountCase& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.components_left_out << " left out, " << c.coke_window_count << " layers");
    SetUp();
    ChargeAllComponents();
    for (int i = 0; i < c.components_left_out; ++i) {
      (state().*kComponents[9 - static_cast<std::size_t>(i)].ring)[8] = 0.0;
    }
    state().coke_window_count = c.coke_window_count;
    EXPECT_EQ(Report().size(), c.lines);
  }
}

// A component is left out when its wall ring gets nothing (0, negative or not a number), even
// though it was weighed and other rings get some.
TEST_F(ResultsReportTest, ComponentWithNothingAtTheWallIsLeftOut) {
  for (const double wall : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(wall);
    SetUp();
    ChargeAllComponents();
    state().ring_supp3[8] = wall;
    const std::vector<std::string> report = Report();
    EXPECT_EQ(report.size(), 240u);
    EXPECT_THAT(report, Not(Contains(StartsWith("Supplement 3 "))));
    EXPECT_THAT(report, Contains("Supplement 4 weighted 1000 (kg/chg):"));
  }
}

TEST_F(ResultsReportTest, ComponentsFollowTheCokeInTheirOrder) {
  ChargeAllComponents();
  const std::vector<std::string> report = Report();
  auto from = report.begin();
  for (const ComponentInput& c : kComponents) {
    SCOPED_TRACE(c.weighed_text);
    const auto line = std::find(from, report.end(), std::string(c.weighed_text) + "1000 (kg/chg):");
    ASSERT_NE(line, report.end());
    from = line;
  }
  EXPECT_THAT(report, Contains("Sinter 2 calculated 0   (kg/chg):"));
  EXPECT_THAT(report, Contains("Flux 2 calculated 0   (kg/chg):"));
}

TEST_F(ResultsReportTest, ProbePointLineJoinsTheFourValues) {
  CalcState& s = state();
  s.probe_temp[3] = 1234.4;
  s.probe_co[3] = 22.456;
  s.probe_co2[3] = 18.5;
  s.probe_h2[3] = 2;
  EXPECT_EQ(Report()[8], "3   1234   22.46   18.50    2.00");
}

// Layers are listed from the last stored: layer 1 is window_area[3].
TEST_F(ResultsReportTest, CokeLayersListedFromTheLastStored) {
  CalcState& s = state();
  s.coke_window_count = 3;
  s.window_area[1] = 1.11;
  s.window_area[2] = 2.22;
  s.window_area[3] = 3.33;
  s.window_area[4] = 4.44;  // beyond the count
  s.window_area_total = 6.66;
  const std::vector<std::string> report = Report();
  EXPECT_THAT(AreaLines(report), ElementsAreArray({"1  3.33", "2  2.22", "3  1.11"}));
  EXPECT_THAT(report, Contains("Total : 6.66m2"));
  EXPECT_THAT(report, Contains("Coke layers number: 3"));
}

// No layers: the count as it is, no area lines, the total as the state holds it.
TEST_F(ResultsReportTest, NoCokeLayerGivesMinusOneAndNoAreaLines) {
  CalcState& s = state();
  s.coke_window_count = -1;
  s.window_area[1] = 1.5;
  s.window_area_total = 7.5;
  const std::vector<std::string> report = Report();
  EXPECT_THAT(report, Contains("Coke layers number: -1"));
  EXPECT_TRUE(AreaLines(report).empty());
  EXPECT_THAT(report, Contains("Total : 7.50m2"));
}

// More layers than the window arrays hold: the count as it is, the 50 stored areas listed.
TEST_F(ResultsReportTest, CountAboveFiftyListsTheFiftyStoredAreas) {
  CalcState& s = state();
  s.coke_window_count = 73;
  for (std::size_t j = 1; j <= 50; ++j) s.window_area[j] = static_cast<double>(j);
  const std::vector<std::string> report = Report();
  EXPECT_THAT(report, Contains("Coke layers number: 73"));
  const std::vector<std::string> areas = AreaLines(report);
  ASSERT_EQ(areas.size(), 50u);
  EXPECT_EQ(areas.front(), "1  50.00");
  EXPECT_EQ(areas.back(), "50  1.00");
}

TEST_F(ResultsReportTest, TitleIsTheSecondLineBetweenSeparators) {
  const std::vector<std::string> report = WriteResultsReport("Data 2023-11-05", kPoint);
  ASSERT_GE(report.size(), 3u);
  EXPECT_EQ(report[0], kSeparator);
  EXPECT_EQ(report[1], "Data 2023-11-05");
  EXPECT_EQ(report[2], kSeparator);
}

TEST_F(ResultsReportTest, TopGasLineStartsWithBf) {
  CalcState& s = state();
  s.probe_temp[9] = 171.6;
  s.probe_co[9] = 22.5;
  s.probe_co2[9] = 21.25;
  s.probe_h2[9] = 2.75;
  EXPECT_EQ(Report()[15], "BF 172   22.50   21.25    2.75");
}

TEST_F(ResultsReportTest, HeatTransferCoefficientsInMegajoules) {
  CalcState& s = state();
  s.k1_coefficient[1] = 1000;
  s.k2_coefficient[2] = 3000;  // 12.51
  const std::vector<std::string> report = Report();
  const auto k1 = std::find(report.begin(), report.end(), "K1 coefficient (MJ/h m3 degC):");
  ASSERT_NE(k1, report.end());
  EXPECT_EQ(*(k1 + 2), "1  4.17");
  const auto k2 = std::find(report.begin(), report.end(), "K2 coefficient (MJ/h m3 degC):");
  ASSERT_NE(k2, report.end());
  EXPECT_EQ(*(k2 + 3), "2  12.51");
}

// A capped softening level of 24.6 m with the comma of the regional settings; the comma of the
// thousands never appears in fixed numbers.
TEST_F(ResultsReportTest, RegionalDecimalSeparator) {
  CalcState& s = state();
  for (std::size_t k = 1; k <= 8; ++k) s.softening_level[k] = 24.6;
  s.data_lines[178] = 180123.6;
  s.probe_co2[1] = 18.5;
  const std::vector<std::string> report = Report(NumberFormat{',', '.'});
  EXPECT_THAT(report, Contains("Top situation 24,60m"));
  const auto heading = std::find_if(report.begin(), report.end(), [](const std::string& line) {
    return line.starts_with("Softening isotherm levels ");
  });
  ASSERT_NE(heading, report.end());
  EXPECT_EQ(*(heading + 2), "1  24,60");
  EXPECT_EQ(*(heading + 9), "8  24,60");
  EXPECT_THAT(report, Contains("Hot blast  measured180124 (m3/h):"));
  EXPECT_EQ(report[6], "1   0   0,00   18,50    0,00");
}

}  // namespace
}  // namespace cz

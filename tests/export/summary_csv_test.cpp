/*
 * Compares summary rows, the header and single cells, character by character, with the text
 * expected for runs built by hand. A row has thirteen leading cells (path, date, outcome, message
 * and nine figures), then the shape and eleven verdict counts, which stay empty without a
 * diagnosis. The dialect passed along decides separator, rounding, line end and formula guard; the
 * default one keeps full digits and commas. Several tests share the flat-zone run, so a figure
 * changed there changes several expected rows.
 */
#include "export/summary_csv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "diagnosis/diagnosis.h"
#include "platform/iso_date_time.h"

namespace cz {
namespace {

// A comma, a quote, a line break or a leading space brings quotes, and a quote inside is doubled;
// an empty text stays a bare empty cell.
TEST(CsvFieldTest, QuotesOnlyWhatNeedsIt) {
  EXPECT_EQ(CsvField("plain.pzd"), "plain.pzd");
  EXPECT_EQ(CsvField(""), "");
  EXPECT_EQ(CsvField("a,b"), "\"a,b\"");
  EXPECT_EQ(CsvField("say \"hi\""), "\"say \"\"hi\"\"\"");
  EXPECT_EQ(CsvField("two\nlines"), "\"two\nlines\"");
  EXPECT_EQ(CsvField(" padded"), "\" padded\"");
}

TEST(IsoDateTimeTest, DaysSince1899) {
  EXPECT_EQ(FormatIsoDateTime(45235.34375), "2023-11-05 08:15");  // 0.34375 day = 8 h 15 min
  EXPECT_EQ(FormatIsoDateTime(0.0), "1899-12-30 00:00");
  // The fraction counts forward from midnight even before day zero: -1 gives 1899-12-29 and 0.25
  // adds 6 h, where plain arithmetic on -1.25 would land on 12-28 18:00.
  EXPECT_EQ(FormatIsoDateTime(-1.25), "1899-12-29 06:00");
  EXPECT_EQ(FormatIsoDateTime(2.0), "1900-01-01 00:00");
  EXPECT_EQ(FormatIsoDateTime(std::numeric_limits<double>::quiet_NaN()), "");
  // A day count too large for a date gives an empty text, as NaN does.
  EXPECT_EQ(FormatIsoDateTime(1e12), "");
}

TEST(SummaryRowTest, CompletedRunHasItsHeadlineResults) {
  FileRun run;
  run.path = "a,b.pzd";
  run.loaded = true;
  run.data_date = 45235.34375;
  run.completed = true;
  run.outcome = Outcome::kWarning;
  // Equal messages fold into one with a count, at the place of the first; the titles are not
  // written.
  run.warnings = {{"Uwaga!", "first"}, {"Uwaga!", "second"}, {"Uwaga!", "first"}};
  run.headline = {15.25, 24.6, 9.5, 3, 12.75, 8.5, 6.0, 2100.5, 0.75};
  run.headline.flame_temp = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(SummaryRow(run),
            "\"a,b.pzd\",2023-11-05 08:15,warning,first (2 times) | second,15.25,24.6,9.5,3,"
            "12.75,8.5,6,nan,0.75,,,,,,,,,,,,\n");
}

TEST(SummaryRowTest, FailedRunHasItsErrorAndNoResults) {
  FileRun run;
  run.path = "missing.pzd";
  run.outcome = Outcome::kError;
  // The error takes the fourth cell, where a completed run has its warnings.
  run.error = "The specified file was not found";
  run.headline.zone_top = 99.0;  // not shown: the run did not complete
  EXPECT_EQ(SummaryRow(run),
            "missing.pzd,,error,The specified file was not found,,,,,,,,,,,,,,,,,,,,,\n");
}

TEST(SummaryRowTest, HeaderAndRowsHaveTheSameTwentyFiveColumns) {
  const auto commas = [](const std::string& line) {
    return std::count(line.begin(), line.end(), ',');
  };
  FileRun run;
  // The path holds no comma, so the commas counted are separators: 24 of them part 25 cells,
  // without a diagnosis and with an empty one alike.
  run.path = "x.pzd";
  EXPECT_EQ(commas(SummaryHeader()), 24);
  EXPECT_EQ(commas(SummaryRow(run)), 24);
  run.diagnosis = Diagnosis{};
  EXPECT_EQ(commas(SummaryRow(run)), 24);
}

FileRun FlatZoneRun() {
  FileRun run;
  run.path = "flat;zone.pzd";
  run.loaded = true;
  run.data_date = 45235.34375;
  run.completed = true;
  // The window count of -1 is written as an empty cell, while the 0.0 after it is a real figure.
  // Several figures have more digits than the spreadsheet dialect keeps, so that its rounding
  // shows.
  run.headline = {15.255, 24.6, 9.344, -1, 0.0, 8.5, 6.0, 2100.5, 4567.49};
  return run;
}

// The flat run with its diagnosis: two diluted points, the flat zone, capped legs.
FileRun FlatZoneRunWithDiagnosis() {
  FileRun run = FlatZoneRun();
  Diagnosis d;
  d.shape_class = ShapeClass::kFlat;
  for (const char* code : {"diluted-sample", "diluted-sample", "flat-zone", "legs-capped"}) {
    d.verdicts.push_back({code, "", "", "", {}, {}});
  }
  run.diagnosis = d;
  return run;
}

TEST(SummaryRowTest, DiagnosisEndsTheRowWithTheShapeAndACountPerVerdictCode) {
  FileRun run = FlatZoneRunWithDiagnosis();
  const std::string header = SummaryHeader();
  EXPECT_EQ(header.substr(header.find(",shape_class")),
            ",shape_class,verdict_diluted-sample,verdict_flat-zone,verdict_inverted-v-zone,"
            "verdict_v-zone,verdict_w-zone,verdict_irregular-zone,"
            "verdict_excessive-central-flow,verdict_wall-working,verdict_weak-wall-flow,"
            "verdict_strong-wall-flow,verdict_legs-capped\n");
  const std::string row = SummaryRow(run);
  // The commas on both sides keep the search off the path, which also begins with "flat".
  EXPECT_EQ(row.substr(row.find(",flat,")), ",flat,2,1,0,0,0,0,0,0,0,0,1\n");
}

TEST(SummaryRowTest, AFlatZoneHasAnEmptyWindowCountInBothDialects) {
  const SummaryDialect spreadsheet{true, {',', ' '}};
  EXPECT_EQ(SummaryRow(FlatZoneRun()),
            "flat;zone.pzd,2023-11-05 08:15,ok,,15.255,24.6,9.344,,0,8.5,6,2100.5,4567.49"
            ",,,,,,,,,,,,\n");
  // A decimal comma turns the separator into a semicolon, so now the path needs quotes. The last
  // two figures become whole numbers: 2100.5 goes to 2101, away from zero, where half-to-even
  // would give 2100.
  EXPECT_EQ(SummaryRow(FlatZoneRun(), spreadsheet),
            "\"flat;zone.pzd\";2023-11-05 08:15;ok;;15,26;24,60;9,34;;0,00;8,50;6,00;2101;4567"
            ";;;;;;;;;;;;\r\n");
}

TEST(SummaryRowTest, SpreadsheetDialectFollowsTheLocaleSeparator) {
  FileRun run = FlatZoneRun();
  run.path = "a,b.pzd";
  run.headline.coke_window_count = 3;
  // NaN is an empty cell in the spreadsheet dialect, where the plain table writes "nan".
  run.headline.flame_temp = std::numeric_limits<double>::quiet_NaN();
  const SummaryDialect point{true, {'.', ','}};
  EXPECT_EQ(point.Separator(), ',');
  EXPECT_EQ(SummaryRow(run, point),
            "\"a,b.pzd\",2023-11-05 08:15,ok,,15.26,24.60,9.34,3,0.00,8.50,6.00,,4567"
            ",,,,,,,,,,,,\r\n");
  EXPECT_EQ(std::string(point.Start()), "\xEF\xBB\xBF");
  EXPECT_EQ(std::string(SummaryDialect{}.Start()), "");
}

// The apostrophe comes before a leading =, +, -, @, tab or carriage return, unless the whole text
// is a number: -12,5 stays, -A1.pzd is marked.
TEST(SummaryRowTest, CellsASpreadsheetWouldRunAsFormulasGetAnApostrophe) {
  struct Case {
    std::string text;
    std::string written;
  };
  const std::vector<Case> cases = {
      {"=HYPERLINK(\"http://x\")", "'=HYPERLINK(\"http://x\")"},
      {"=1+1.pzd", "'=1+1.pzd"},
      {"+A1.pzd", "'+A1.pzd"},
      {"-A1.pzd", "'-A1.pzd"},
      {"-1+cmd|' /C calc'!A0", "'-1+cmd|' /C calc'!A0"},
      {"@SUM(A1:A9)", "'@SUM(A1:A9)"},
      {"\t=1", "'\t=1"},
      {"\r=1", "'\r=1"},
      {"-12,5", "-12,5"},  // a number stays a number
      {"+3.25", "+3.25"},
      {"2023-11-05.pzd", "2023-11-05.pzd"},
      {"data/=x.pzd", "data/=x.pzd"},  // only the cell's first character counts
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(WithoutFormula(c.text), c.written) << c.text;
}

TEST(SummaryRowTest, TheGuardedTableChangesTheTextCellsAndNeverTheFigures) {
  FileRun run = FlatZoneRun();
  run.path = "=cmd.pzd";
  run.outcome = Outcome::kWarning;
  run.warnings = {{"Uwaga!", "@warning"}};
  // Negative figures also begin with a minus, yet they get no apostrophe: -1.5 is written as
  // -1,50.
  run.headline.zone_top = -1.5;
  run.headline.flame_temp = -2100.5;
  SummaryDialect spreadsheet{true, {',', ' '}, true};
  EXPECT_EQ(SummaryRow(run, spreadsheet),
            "'=cmd.pzd;2023-11-05 08:15;warning;'@warning;-1,50;24,60;9,34;;0,00;8,50;6,00;-2101;"
            "4567;;;;;;;;;;;;\r\n");  // no diagnosis: its shape and verdict cells empty
  // The guard works without the spreadsheet format too: commas, full digits and the bare line feed
  // stay.
  SummaryDialect window_export;
  window_export.guard_formulas = true;
  EXPECT_EQ(SummaryRow(run, window_export),
            "'=cmd.pzd,2023-11-05 08:15,warning,'@warning,-1.5,24.6,9.344,,0,8.5,6,-2100.5,"
            "4567.49,,,,,,,,,,,,\n");
  // The plain table a script reads keeps the name as it is.
  EXPECT_EQ(SummaryRow(run).rfind("=cmd.pzd,", 0), 0u);
}

}  // namespace
}  // namespace cz

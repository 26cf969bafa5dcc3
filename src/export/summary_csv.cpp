#include "export/summary_csv.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "diagnosis/verdicts.h"
#include "platform/iso_date_time.h"
#include "run/run_message.h"

namespace cz {
namespace {

// The shortest text that reads back as the same double; "nan", "inf", "-inf" otherwise.
std::string ExactNumber(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// A figure of the table: exact in the plain table; in a spreadsheet's, with `decimals` as the
// results text writes it (levels, heights and areas in metres with 2 decimals, temperatures and
// flows whole), empty where there is no finite value to write.
std::string Figure(double value, int decimals, const SummaryDialect& dialect) {
  if (!dialect.spreadsheet) return ExactNumber(value);
  if (!std::isfinite(value)) return "";
  return FormatFixed(value, 6, decimals, dialect.number_format);
}

// Digits with at most one decimal point or comma among them: what follows the sign of a number.
bool IsPlainNumber(std::string_view text) {
  bool digit = false;
  bool separator = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if ((c == '.' || c == ',') && !separator) {
      separator = true;
    } else {
      return false;
    }
  }
  return digit;
}

std::string Line(const std::vector<std::string>& fields, const SummaryDialect& dialect) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += dialect.Separator();
    line += CsvField(fields[i], dialect.Separator());
  }
  return line + dialect.LineEnd();
}

// The diagnosis at the end of the row: the shape class, then per verdict code how often it
// fired (a diluted sample once per point); empty cells for a run without a diagnosis.
void AddDiagnosisHeader(std::vector<std::string>& fields) {
  fields.push_back("shape_class");
  for (const std::string& code : VerdictCodes()) fields.push_back("verdict_" + code);
}

void AddDiagnosisFields(const FileRun& run, std::vector<std::string>& fields) {
  if (!run.diagnosis) {
    fields.resize(fields.size() + 1 + VerdictCodes().size());
    return;
  }
  fields.push_back(ShapeClassName(run.diagnosis->shape_class));
  for (const std::string& code : VerdictCodes()) {
    int count = 0;
    for (const Verdict& v : run.diagnosis->verdicts) count += v.code == code ? 1 : 0;
    fields.push_back(std::to_string(count));
  }
}

}  // namespace

char SummaryDialect::Separator() const {
  return spreadsheet && number_format.decimal_separator == ',' ? ';' : ',';
}

std::string SummaryHeader(const SummaryDialect& dialect) {
  std::vector<std::string> fields = {"file",
                                     "data_date",
                                     "outcome",
                                     "message",
                                     "zone_top_m",
                                     "zone_foot_m",
                                     "active_height_m",
                                     "coke_windows",
                                     "window_area_total_m2",
                                     "reserve_zone_axis_m",
                                     "reserve_zone_wall_m",
                                     "flame_temp_degC",
                                     "hot_metal_t_per_day"};
  AddDiagnosisHeader(fields);
  return Line(fields, dialect);
}

std::string SummaryRow(const FileRun& run, const SummaryDialect& dialect) {
  const auto text = [&dialect](std::string cell) {
    return dialect.guard_formulas ? WithoutFormula(cell) : cell;
  };
  std::vector<std::string> fields = {text(run.path),
                                     run.dated() ? FormatIsoDateTime(run.data_date) : "",
                                     OutcomeName(run.outcome), text(RunMessage(run))};
  if (run.completed) {
    const HeadlineResults& h = run.headline;
    // A flat zone has no coke window: an empty cell, not the -1 the calculation keeps.
    const std::string windows = h.coke_window_count < 1 ? "" : std::to_string(h.coke_window_count);
    for (const std::string& value :
         {Figure(h.zone_top, 2, dialect), Figure(h.zone_foot, 2, dialect),
          Figure(h.active_height, 2, dialect), windows, Figure(h.window_area_total, 2, dialect),
          Figure(h.reserve_zone_axis, 2, dialect), Figure(h.reserve_zone_wall, 2, dialect),
          Figure(h.flame_temp, 0, dialect), Figure(h.hot_metal_per_day, 0, dialect)}) {
      fields.push_back(value);
    }
  } else {
    fields.resize(fields.size() + 9);
  }
  AddDiagnosisFields(run, fields);
  return Line(fields, dialect);
}

std::string WithoutFormula(std::string_view text) {
  if (text.empty()) return "";
  const char first = text.front();
  const bool formula = first == '=' || first == '@' || first == '\t' || first == '\r' ||
                       ((first == '+' || first == '-') && !IsPlainNumber(text.substr(1)));
  return formula ? "'" + std::string(text) : std::string(text);
}

std::string CsvField(std::string_view text, char separator) {
  const bool quoted = text.find_first_of("\"\r\n") != std::string_view::npos ||
                      text.find(separator) != std::string_view::npos ||
                      (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quoted) return std::string(text);
  std::string field = "\"";
  for (const char c : text) {
    if (c == '"') field += '"';
    field += c;
  }
  return field + "\"";
}

}  // namespace cz

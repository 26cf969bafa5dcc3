#include "batch/summary_csv.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "run/iso_date_time.h"
#include "run/run_message.h"

namespace cz {
namespace {

// The shortest text that reads back as the same double; "nan", "inf", "-inf" otherwise.
std::string Number(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::string Line(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    line += CsvField(fields[i]);
  }
  return line + "\n";
}

}  // namespace

std::string SummaryHeader() {
  return Line({"file", "data_date", "outcome", "message", "zone_top_m", "zone_foot_m",
               "active_height_m", "coke_windows", "window_area_total_m2", "reserve_zone_axis_m",
               "reserve_zone_wall_m", "flame_temp_degC", "hot_metal_t_per_day"});
}

std::string SummaryRow(const FileRun& run) {
  std::vector<std::string> fields = {run.path, run.loaded ? FormatIsoDateTime(run.data_date) : "",
                                     OutcomeName(run.outcome), RunMessage(run)};
  if (run.completed) {
    const HeadlineResults& h = run.headline;
    for (const std::string& value :
         {Number(h.zone_top), Number(h.zone_foot), Number(h.active_height),
          std::to_string(h.coke_window_count), Number(h.window_area_total),
          Number(h.reserve_zone_axis), Number(h.reserve_zone_wall), Number(h.flame_temp),
          Number(h.hot_metal_per_day)}) {
      fields.push_back(value);
    }
  } else {
    fields.resize(fields.size() + 9);
  }
  return Line(fields);
}

std::string CsvField(std::string_view text) {
  const bool quoted = text.find_first_of(",\"\r\n") != std::string_view::npos ||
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

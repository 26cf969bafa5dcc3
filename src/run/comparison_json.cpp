#include "run/comparison_json.h"

#include "data/field_schema.h"
#include "platform/iso_date_time.h"
#include "run/state_json.h"

namespace cz {
namespace {

using Json = nlohmann::ordered_json;

Json RunJson(const FileRun& run) {
  const std::string date = run.dated() ? FormatIso8601DateTime(run.data_date) : "";
  return {{"file", run.path},
          {"data_date_iso", date.empty() ? Json(nullptr) : Json(date)},
          {"outcome", OutcomeName(run.outcome)},
          {"exit_code", run.exit_code()}};
}

Json RowJson(const ComparisonRow& row) {
  return {{"table", row.table},
          {"figure", row.label},
          {"field", row.field},
          {"column", row.column},
          {"unit", row.unit},
          {"first", row.first_no_result ? Json(nullptr) : NumberJson(row.first)},
          {"second", row.second_no_result ? Json(nullptr) : NumberJson(row.second)},
          {"difference", row.no_result() ? Json(nullptr) : NumberJson(row.difference)},
          {"relative_change", row.no_result() ? Json(nullptr) : NumberJson(row.relative_change)}};
}

}  // namespace

Json ComparisonJson(const FileRun& first, const FileRun& second,
                    const std::vector<ComparisonRow>& rows) {
  Json table = Json::array();
  for (const ComparisonRow& row : rows) table.push_back(RowJson(row));
  return {{"format_version", kStateFormatVersion},
          {"program_version", CZ_VERSION},
          {"first", RunJson(first)},
          {"second", RunJson(second)},
          // A flat zone's window count and the layer thicknesses derived from it are no result
          // (null), and are listed last.
          {"change",
           "difference = second - first; relative_change = (second - first) / |first|; "
           "first is the base"},
          {"rows", std::move(table)}};
}

}  // namespace cz

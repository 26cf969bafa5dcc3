#include "run/state_json.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "data/data_file.h"
#include "data/field_schema.h"
#include "platform/iso_date_time.h"
#include "run/warning_codes.h"

namespace cz {
namespace {

using Json = nlohmann::ordered_json;

Json ToJson(double value) { return NumberJson(value); }

Json ToJson(std::int32_t value) { return value; }

Json ToJson(const std::string& value) { return value; }

template <class T, std::size_t N>
Json ToJson(const Array1<T, N>& values) {
  Json array = Json::array();
  for (const T& value : values) array.push_back(ToJson(value));
  return array;
}

[[noreturn]] void Wrong(const std::string& name, const std::string& what) {
  throw StateJsonError("state field '" + name + "': " + what);
}

void FromJson(const Json& json, const std::string& name, double& value) {
  if (json.is_number()) {
    value = json.get<double>();
  } else if (json == "nan") {
    value = std::numeric_limits<double>::quiet_NaN();
  } else if (json == "inf" || json == "-inf") {
    value = json == "inf" ? std::numeric_limits<double>::infinity()
                          : -std::numeric_limits<double>::infinity();
  } else {
    Wrong(name, "expected a number");
  }
}

void FromJson(const Json& json, const std::string& name, std::int32_t& value) {
  if (!json.is_number_integer()) Wrong(name, "expected a whole number");
  const std::int64_t whole = json.get<std::int64_t>();
  if (whole < std::numeric_limits<std::int32_t>::min() ||
      whole > std::numeric_limits<std::int32_t>::max()) {
    Wrong(name, "whole number out of range");
  }
  value = static_cast<std::int32_t>(whole);
}

void FromJson(const Json& json, const std::string& name, std::string& value) {
  if (!json.is_string()) Wrong(name, "expected a text");
  value = json.get<std::string>();
}

template <class T, std::size_t N>
void FromJson(const Json& json, const std::string& name, Array1<T, N>& values) {
  if (!json.is_array() || json.size() != N) {
    Wrong(name, "expected an array of " + std::to_string(N) + " elements");
  }
  std::size_t i = 0;
  for (T& value : values) FromJson(json[i++], name, value);
}

Json DataDateIso(const Json& state) {
  const auto found = state.find("data_date");
  if (found == state.end() || !found->is_number()) return nullptr;
  return DataDateIsoJson(found->get<double>());
}

}  // namespace

Json NumberJson(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  return value;
}

Json StateJson(const CalcState& s) {
  Json object = Json::object();
  VisitFields(s, [&object](const char* name, const auto& field) { object[name] = ToJson(field); });
  return object;
}

CalcState StateFromJson(const Json& object) {
  if (!object.is_object()) throw StateJsonError("the state is not a JSON object");
  CalcState s;
  VisitFields(s, [&object](const char* name, auto& field) {
    const auto found = object.find(name);
    if (found != object.end()) FromJson(*found, name, field);
  });
  return s;
}

Json SchemaJson() {
  Json fields = Json::object();
  for (const FieldDescription& field : FieldSchema()) {
    fields[field.name] = {{"unit", field.unit},
                          {"meaning", field.meaning},
                          {"stage", field.stage},
                          {"shape", field.shape}};
  }
  return {{"format_version", kStateFormatVersion},
          {"fields", std::move(fields)},
          {"warning_codes", WarningCodesJson()}};
}

Json DataDateIsoJson(double data_date) {
  // NumberJson writes a number that is not finite as a text, which gives no date.
  if (!std::isfinite(data_date)) return nullptr;
  if (!HasDataDate(data_date)) return nullptr;  // a file cut short: no date
  const std::string text = FormatIso8601DateTime(data_date);
  return text.empty() ? Json(nullptr) : Json(text);
}

Json RunDocument(Json state, const std::vector<std::string>& warnings,
                 const std::optional<std::string>& error, int exit_code,
                 const std::vector<int>& warning_points) {
  Json data_date_iso = DataDateIso(state);
  return RunDocumentDated(std::move(data_date_iso), std::move(state), warnings, error, exit_code,
                          warning_points);
}

Json RunDocumentDated(Json data_date_iso, Json state, const std::vector<std::string>& warnings,
                      const std::optional<std::string>& error, int exit_code,
                      const std::vector<int>& warning_points) {
  Json details = Json::array();
  for (std::size_t i = 0; i < warnings.size(); ++i) {
    const int point = i < warning_points.size() ? warning_points[i] : 0;
    details.push_back(WarningDetailJson(ClassifyWarning(warnings[i], point)));
  }
  Json document = Json::object();
  document["format_version"] = kStateFormatVersion;
  document["program_version"] = CZ_VERSION;
  document["data_date_iso"] = std::move(data_date_iso);
  document["state"] = std::move(state);
  document["warnings"] = warnings;
  document["warning_details"] = std::move(details);
  document["error"] = error ? Json(*error) : Json(nullptr);
  document["exit_code"] = exit_code;
  return document;
}

std::string JsonText(const Json& document) {
  return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace cz

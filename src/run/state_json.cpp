#include "run/state_json.h"

#include <cmath>
#include <cstdint>

namespace cz {
namespace {

using Json = nlohmann::ordered_json;

Json ToJson(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  return value;
}

Json ToJson(std::int32_t value) { return value; }

Json ToJson(const std::string& value) { return value; }

template <class T, std::size_t N>
Json ToJson(const Array1<T, N>& values) {
  Json array = Json::array();
  for (const T& value : values) array.push_back(ToJson(value));
  return array;
}

}  // namespace

Json StateJson(const CalcState& s) {
  Json object = Json::object();
  VisitFields(s, [&object](const char* name, const auto& field) { object[name] = ToJson(field); });
  return object;
}

Json RunDocument(Json state, const std::vector<std::string>& warnings,
                 const std::optional<std::string>& error, int exit_code) {
  Json document = Json::object();
  document["state"] = std::move(state);
  document["warnings"] = warnings;
  document["error"] = error ? Json(*error) : Json(nullptr);
  document["exit_code"] = exit_code;
  return document;
}

std::string JsonText(const Json& document) {
  return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace cz

#include "run/state_json_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace cz {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kIndentStep = 2;  // blanks a level, as JsonText indents

void AppendIndent(std::string& out, int depth) {
  out.append(static_cast<std::size_t>(depth) * kIndentStep, ' ');
}

// A number as NumberJson and the library's dump write it: the library's own shortest
// round-trip digits (its Grisu2 output, which is not always the shortest that std::to_chars
// gives, so the bytes stay the library's), and "nan", "inf", "-inf" as texts.
void AppendValue(std::string& out, double value, int /*depth*/) {
  if (std::isnan(value)) {
    out += "\"nan\"";
  } else if (std::isinf(value)) {
    out += value > 0 ? "\"inf\"" : "\"-inf\"";
  } else {
    std::array<char, 64> buffer{};  // the library's own number buffer size
    const char* end =
        nlohmann::detail::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.append(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
  }
}

void AppendValue(std::string& out, std::int32_t value, int /*depth*/) {
  std::array<char, 16> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  out.append(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
}

// A text with the library's escapes: few in a state (the file name), so the library writes it,
// bytes that are no UTF-8 as U+FFFD as JsonText does.
void AppendValue(std::string& out, const std::string& value, int /*depth*/) {
  out += Json(value).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// An array (a matrix: an array of its rows) with one element a line, as the library's pretty
// print lays it out.
template <class T, std::size_t N>
void AppendValue(std::string& out, const Array1<T, N>& values, int depth) {
  if constexpr (N == 0) {
    out += "[]";
  } else {
    out += "[\n";
    bool first = true;
    for (const T& value : values) {
      if (!first) out += ",\n";
      first = false;
      AppendIndent(out, depth + 1);
      AppendValue(out, value, depth + 1);
    }
    out += '\n';
    AppendIndent(out, depth);
    out += ']';
  }
}

}  // namespace

void AppendStateJsonText(std::string& out, const CalcState& s, int depth) {
  out += "{\n";
  bool first = true;
  // The field names are the state's identifiers: letters, digits and underscores, which JSON
  // writes as they are.
  VisitFields(s, [&](const char* name, const auto& field) {
    if (!first) out += ",\n";
    first = false;
    AppendIndent(out, depth + 1);
    out += '"';
    out += name;
    out += "\": ";
    AppendValue(out, field, depth + 1);
  });
  out += '\n';
  AppendIndent(out, depth);
  out += '}';
}

}  // namespace cz

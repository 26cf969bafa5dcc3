#pragma once
// The warnings of a run as a script and an English reader see them. Every warning the
// calculation shows is one row of a single table: a stable code, its Polish text as a pattern
// and its English translation. The Polish text stays the text of the box and of the JSON's
// "warnings"; the JSON's "warning_details", the schema, the window's tooltips and the manual
// page take the rest from here. A new warning is one new row.
//
// A pattern is the text as the box shows it with its variable parts written as fields:
// {point} a probe point 1 to 8, {rings} a list of rings "3, 4, 5", and {count}, {limit},
// {level}, {value} as written in the text. The English text uses the same fields.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace cz {

struct WarningKind {
  const char* code;     // a short English word list: "doubtful-probe-point"
  const char* polish;   // the pattern of the Polish text
  const char* english;  // the pattern of its English translation
};

// Every kind, in the order of the calculation. A code may have several rows (the same warning
// in the words of the desktop program and of the command line).
const std::vector<WarningKind>& WarningKinds();

// The code of a warning that no row describes.
inline constexpr const char* kUnclassifiedWarningCode = "unclassified";

// One warning of a run, classified.
struct WarningDetail {
  std::string code;
  int point = 0;           // the probe point (1 axis .. 8 wall) it concerns, 0 when none is known
  std::vector<int> rings;  // the rings it lists, in its order (empty when it lists none)
  std::string text;        // the Polish text, as shown
  std::optional<std::string> english;  // none for an unclassified warning
};

// The warning with its text as shown and the probe point the stage gave with it (0 for none).
// A point written in the text is taken when none was given.
WarningDetail ClassifyWarning(const std::string& text, int point = 0);

// {"code", "point" (null when none), "rings" ([] when none), "text", "english" (null when
// none)}.
nlohmann::ordered_json WarningDetailJson(const WarningDetail& detail);

// {CODE: [{"polish": pattern, "english": pattern}, ...]} of every kind, for the schema.
nlohmann::ordered_json WarningCodesJson();

}  // namespace cz

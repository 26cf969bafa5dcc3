#include "run/warning_codes.h"

#include <cstddef>
#include <map>
#include <string_view>

namespace cz {
namespace {

// The run's own warnings and those of its stages, in the order of the calculation. The Polish
// patterns are the texts of the boxes exactly; every field stands where the text has a value.
const std::vector<WarningKind> kKinds = {
    {"file-cut-short",
     "Plik kończy się po {count} z 302 wartości; brakujące wartości i data przyjęto jako 0.",
     "The file ends after {count} of 302 values; the missing values and the date were taken as "
     "0."},
    {"impossible-probe-data", "Dane z sondy są błędne, program zakończy pracę",
     "The probe data are wrong; the program will end."},
    {"impossible-probe-data", "Dane z sondy są błędne; obliczenia tego pliku przerwano.",
     "The probe data are wrong; the calculation of this file was abandoned."},
    {"negative-direct-reduction",
     "Współczynnik redukcji bezpośredniej jest ujemny ({value}); dane z sondy budzą "
     "wątpliwości, ale obliczenia są kontynuowane.",
     "The direct reduction factor is negative ({value}); the probe data are doubtful, but the "
     "calculation goes on."},
    {"point-production-doubtful",
     "Punkt sondy {point}: produkcja surówki {value} razy średnia pieca; dane z sondy budzą "
     "wątpliwości, ale obliczenia są kontynuowane.",
     "Probe point {point}: hot metal production {value} times the furnace mean; the probe data "
     "are doubtful, but the calculation goes on."},
    {"doubtful-probe-point", "Dane z sondy budzą wątpliwości, ale obliczenia są kontynuowane",
     "The probe data are doubtful, but the calculation goes on."},
    {"reserve-zone-at-limit",
     "Poziom strefy rezerwowej na granicy {level} m (pierścienie: {rings}); dolna część strefy "
     "kohezji tych pierścieni wynika z tej granicy, nie z pomiaru.",
     "The reserve-zone level is at its limit of {level} m (rings: {rings}); the lower part of "
     "the cohesive zone of these rings follows from this limit, not from the measurement."},
    {"negative-feo",
     "Ujemna masa FeO na początku strefy dolnej (pierścienie: {rings}); K2 i poziomy izoterm "
     "tych pierścieni są niepewne.",
     "Negative FeO mass at the start of the lower zone (rings: {rings}); K2 and the isotherm "
     "levels of these rings are uncertain."},
    {"too-many-coke-windows",
     "Liczba okien koksowych ({count}) przekracza {limit}; położenie i powierzchnię obliczono "
     "tylko dla {limit} pierwszych okien.",
     "The number of coke windows ({count}) exceeds {limit}; their position and area were "
     "computed for the first {limit} windows only."},
    {"zone-too-flat",
     "Strefa jest zbyt płaska, co utrudnia identyfikację okien koksowych i przepływu gazów "
     "przez szyb. Przepływ gazów przez szyb może być nieustabilizowany i przypadkowy.",
     "The zone is too flat, which makes the coke windows and the gas flow through the shaft "
     "hard to identify. The gas flow through the shaft may be unsteady and random."},
};

using Fields = std::map<std::string, std::string, std::less<>>;

// A pattern is a run of pieces: a literal text, then the field after it (none after the last).
struct Piece {
  std::string_view literal;
  std::string_view field;  // empty after the last literal
};

std::vector<Piece> PiecesOf(std::string_view pattern) {
  std::vector<Piece> pieces;
  std::size_t from = 0;
  for (;;) {
    const std::size_t open = pattern.find('{', from);
    if (open == std::string_view::npos) {
      pieces.push_back({pattern.substr(from), {}});
      return pieces;
    }
    const std::size_t close = pattern.find('}', open);
    pieces.push_back(
        {pattern.substr(from, open - from), pattern.substr(open + 1, close - open - 1)});
    from = close + 1;
  }
}

bool IsDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

bool IsRing(std::string_view text) { return text.size() == 1 && text[0] >= '1' && text[0] <= '8'; }

// "3, 4, 5" as its rings; empty for anything else.
std::vector<int> RingsOf(std::string_view list) {
  std::vector<int> rings;
  for (;;) {
    const std::size_t comma = list.find(", ");
    const std::string_view ring = list.substr(0, comma);
    if (!IsRing(ring)) return {};
    rings.push_back(ring[0] - '0');
    if (comma == std::string_view::npos) return rings;
    list.remove_prefix(comma + 2);
  }
}

// Whether the captured text can stand for the field: a point or a list of rings as such, any
// other field as a non-empty word without a line end.
bool Fits(std::string_view field, std::string_view value) {
  if (field == "point") return IsRing(value);
  if (field == "rings") return !RingsOf(value).empty();
  if (field == "count") return IsDigits(value);
  return !value.empty() && value.find('\n') == std::string_view::npos;
}

// The fields of `text` when it is the pattern's text; none when it is not. A field ends where
// the first occurrence of the literal after it begins; a field named twice holds one value.
std::optional<Fields> Match(std::string_view pattern, std::string_view text) {
  const std::vector<Piece> pieces = PiecesOf(pattern);
  Fields fields;
  std::size_t at = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Piece& piece = pieces[i];
    if (text.substr(at, piece.literal.size()) != piece.literal) return std::nullopt;
    at += piece.literal.size();
    if (piece.field.empty()) break;
    const std::string_view next = pieces[i + 1].literal;
    const std::size_t end =
        next.empty() && i + 2 == pieces.size() ? text.size() : text.find(next, at);
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view value = text.substr(at, end - at);
    if (!Fits(piece.field, value)) return std::nullopt;
    const auto [found, added] = fields.emplace(std::string(piece.field), std::string(value));
    if (!added && found->second != value) return std::nullopt;
    at = end;
  }
  if (at != text.size()) return std::nullopt;
  return fields;
}

std::string Filled(std::string_view pattern, const Fields& fields) {
  std::string text;
  for (const Piece& piece : PiecesOf(pattern)) {
    text += piece.literal;
    if (piece.field.empty()) continue;
    const auto found = fields.find(piece.field);
    text += found == fields.end() ? std::string(piece.field) : found->second;
  }
  return text;
}

}  // namespace

const std::vector<WarningKind>& WarningKinds() { return kKinds; }

WarningDetail ClassifyWarning(const std::string& text, int point) {
  WarningDetail detail{kUnclassifiedWarningCode, point, {}, text, std::nullopt};
  for (const WarningKind& kind : kKinds) {
    const std::optional<Fields> fields = Match(kind.polish, text);
    if (!fields) continue;
    detail.code = kind.code;
    detail.english = Filled(kind.english, *fields);
    if (const auto found = fields->find("point"); found != fields->end() && point == 0) {
      detail.point = found->second[0] - '0';
    }
    if (const auto found = fields->find("rings"); found != fields->end()) {
      detail.rings = RingsOf(found->second);
    }
    break;
  }
  return detail;
}

nlohmann::ordered_json WarningDetailJson(const WarningDetail& detail) {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["code"] = detail.code;
  json["point"] = detail.point > 0 ? nlohmann::ordered_json(detail.point) : nullptr;
  json["rings"] = detail.rings;
  json["text"] = detail.text;
  json["english"] = detail.english ? nlohmann::ordered_json(*detail.english) : nullptr;
  return json;
}

nlohmann::ordered_json WarningCodesJson() {
  nlohmann::ordered_json codes = nlohmann::ordered_json::object();
  for (const WarningKind& kind : kKinds) {
    codes[kind.code].push_back({{"polish", kind.polish}, {"english", kind.english}});
  }
  return codes;
}

}  // namespace cz

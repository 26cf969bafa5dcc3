#include "run/diagnosis_json.h"

#include <cmath>
#include <limits>
#include <memory>
#include <utility>

#include "diagnosis/thresholds.h"
#include "run/document_diagnosis.h"
#include "run/state_json.h"

namespace cz {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kRingArrays[] = {"softening",      "melting",    "thickness",
                                       "co_utilisation", "temp_ratio", "dilution"};
constexpr const char* kRingFlags[] = {"reserve_capped", "softening_capped", "melting_capped"};

Array1<double, 8>& RingArray(RingProfile& r, int i) {
  Array1<double, 8>* arrays[] = {&r.softening,      &r.melting,    &r.thickness,
                                 &r.co_utilisation, &r.temp_ratio, &r.dilution};
  return *arrays[i];
}

Array1<bool, 8>& RingFlags(RingProfile& r, int i) {
  Array1<bool, 8>* flags[] = {&r.reserve_capped, &r.softening_capped, &r.melting_capped};
  return *flags[i];
}

[[noreturn]] void Wrong(const std::string& name, const std::string& what) {
  throw StateJsonError("diagnosis entry '" + name + "': " + what);
}

const Json& Entry(const Json& object, const std::string& name) {
  if (!object.is_object() || !object.contains(name)) Wrong(name, "missing");
  return object.at(name);
}

double NumberOf(const Json& json, const std::string& name) {
  if (json.is_number()) return json.get<double>();
  if (json == "nan") return std::numeric_limits<double>::quiet_NaN();
  if (json == "inf") return std::numeric_limits<double>::infinity();
  if (json == "-inf") return -std::numeric_limits<double>::infinity();
  Wrong(name, "expected a number");
}

std::string TextOf(const Json& json, const std::string& name) {
  if (!json.is_string()) Wrong(name, "expected a text");
  return json.get<std::string>();
}

std::vector<std::string> TextsOf(const Json& json, const std::string& name) {
  if (!json.is_array()) Wrong(name, "expected an array of texts");
  std::vector<std::string> texts;
  for (const Json& item : json) texts.push_back(TextOf(item, name));
  return texts;
}

const Json& EightOf(const Json& json, const std::string& name) {
  if (!json.is_array() || json.size() != 8) Wrong(name, "expected an array of 8");
  return json;
}

Json RingsJson(const RingProfile& rings) {
  RingProfile r = rings;
  Json json = Json::object();
  for (int i = 0; i < 6; ++i) {
    Json array = Json::array();
    for (double v : RingArray(r, i)) array.push_back(NumberJson(v));
    json[kRingArrays[i]] = std::move(array);
  }
  for (int i = 0; i < 3; ++i) {
    Json array = Json::array();
    for (bool v : RingFlags(r, i)) array.push_back(v);
    json[kRingFlags[i]] = std::move(array);
  }
  return json;
}

RingProfile RingsFromJson(const Json& json) {
  RingProfile r;
  for (int i = 0; i < 6; ++i) {
    const Json& array = EightOf(Entry(json, kRingArrays[i]), kRingArrays[i]);
    for (std::size_t k = 1; k <= 8; ++k)
      RingArray(r, i)[k] = NumberOf(array[k - 1], kRingArrays[i]);
  }
  for (int i = 0; i < 3; ++i) {
    const Json& array = EightOf(Entry(json, kRingFlags[i]), kRingFlags[i]);
    for (std::size_t k = 1; k <= 8; ++k) {
      if (!array[k - 1].is_boolean()) Wrong(kRingFlags[i], "expected true or false");
      RingFlags(r, i)[k] = array[k - 1].get<bool>();
    }
  }
  return r;
}

Json VerdictJson(const Verdict& v) {
  return Json{{"code", v.code},           {"polish", v.polish},   {"english", v.english},
              {"direction", v.direction}, {"indices", v.indices}, {"history", v.history}};
}

Verdict VerdictFromJson(const Json& json) {
  return {TextOf(Entry(json, "code"), "code"),        TextOf(Entry(json, "polish"), "polish"),
          TextOf(Entry(json, "english"), "english"),  TextOf(Entry(json, "direction"), "direction"),
          TextsOf(Entry(json, "indices"), "indices"), TextsOf(Entry(json, "history"), "history")};
}

Json BaselineJson(const Baseline& b) {
  Json indices = Json::object();
  for (const IndexBaseline& i : b.indices) {
    indices[i.index] = {
        {"median", NumberJson(i.median)}, {"spread", NumberJson(i.spread)}, {"runs", i.runs}};
  }
  return Json{{"runs", b.runs},
              {"days", kBaselineDays},
              {"enough", b.enough},
              {"from_date", NumberJson(b.from_date)},
              {"to_date", NumberJson(b.to_date)},
              {"indices", std::move(indices)}};
}

Baseline BaselineFromJson(const Json& json) {
  Baseline b;
  const Json& runs = Entry(json, "runs");
  if (!runs.is_number_integer()) Wrong("runs", "expected a whole number");
  b.runs = runs.get<int>();
  const Json& enough = Entry(json, "enough");
  if (!enough.is_boolean()) Wrong("enough", "expected true or false");
  b.enough = enough.get<bool>();
  b.from_date = NumberOf(Entry(json, "from_date"), "from_date");
  b.to_date = NumberOf(Entry(json, "to_date"), "to_date");
  const Json& indices = Entry(json, "indices");
  if (!indices.is_object()) Wrong("indices", "expected an object");
  for (const auto& [name, entry] : indices.items()) {
    const Json& count = Entry(entry, "runs");
    if (!count.is_number_integer()) Wrong(name, "expected a whole number of runs");
    b.indices.push_back({name, NumberOf(Entry(entry, "median"), name),
                         NumberOf(Entry(entry, "spread"), name), count.get<int>()});
  }
  return b;
}

}  // namespace

Json DiagnosisJson(const Diagnosis& d) {
  Json indices = Json::object();
  for (const DiagnosisIndex& i : d.indices) {
    indices[i.name] = {{"value", NumberJson(i.value)}, {"unit", i.unit}, {"meaning", i.meaning}};
  }
  Json verdicts = Json::array();
  for (const Verdict& v : d.verdicts) verdicts.push_back(VerdictJson(v));
  return Json{{"shape_class", ShapeClassName(d.shape_class)},
              {"root_section", d.root_section.empty() ? Json(nullptr) : Json(d.root_section)},
              {"indices", std::move(indices)},
              {"rings", RingsJson(d.rings)},
              {"verdicts", std::move(verdicts)},
              {"baseline", BaselineJson(d.baseline)}};
}

Diagnosis DiagnosisFromJson(const Json& json) {
  Diagnosis d;
  const std::optional<ShapeClass> shape =
      ShapeClassNamed(TextOf(Entry(json, "shape_class"), "shape_class"));
  if (!shape) Wrong("shape_class", "not a shape class");
  d.shape_class = *shape;
  const Json& root = Entry(json, "root_section");
  if (!root.is_null()) d.root_section = TextOf(root, "root_section");
  const Json& indices = Entry(json, "indices");
  if (!indices.is_object()) Wrong("indices", "expected an object");
  for (const auto& [name, entry] : indices.items()) {
    d.indices.push_back({name, TextOf(Entry(entry, "unit"), name),
                         TextOf(Entry(entry, "meaning"), name),
                         NumberOf(Entry(entry, "value"), name)});
  }
  d.rings = RingsFromJson(Entry(json, "rings"));
  const Json& verdicts = Entry(json, "verdicts");
  if (!verdicts.is_array()) Wrong("verdicts", "expected an array");
  for (const Json& v : verdicts) d.verdicts.push_back(VerdictFromJson(v));
  d.baseline = BaselineFromJson(Entry(json, "baseline"));
  return d;
}

std::optional<Diagnosis> DiagnosisOfDocument(const std::string& document) {
  return ReadDocumentDiagnosis(document).diagnosis;
}

std::optional<Diagnosis> DiagnosisOfJson(const Json& json) {
  if (!json.is_object() || !json.contains("state")) return std::nullopt;
  try {
    if (json.contains("diagnosis")) {
      if (json["diagnosis"].is_null()) return std::nullopt;
      return DiagnosisFromJson(json["diagnosis"]);
    }
    // A document of a program before the diagnosis: a completed run has no error.
    if (!json.contains("error") || !json["error"].is_null()) return std::nullopt;
    const auto state = std::make_unique<CalcState>(StateFromJson(json["state"]));
    return Diagnose(*state);
  } catch (const StateJsonError&) {
    return std::nullopt;
  }
}

std::map<std::string, double> JudgedIndices(const Diagnosis& diagnosis) {
  std::map<std::string, double> judged;
  for (const std::string& name : JudgedIndexNames()) judged[name] = diagnosis.Value(name);
  return judged;
}

Json DiagnosisSchemaJson() {
  const auto zero = std::make_unique<CalcState>();
  const Diagnosis catalogue = Diagnose(*zero);
  Json indices = Json::object();
  for (const DiagnosisIndex& i : catalogue.indices) {
    indices[i.name] = {{"unit", i.unit}, {"meaning", i.meaning}};
  }
  Json thresholds = Json::array();
  for (const Threshold& t : Thresholds()) {
    thresholds.push_back({{"index", t.index},
                          {"condition", t.condition},
                          {"value", NumberJson(t.value)},
                          {"basis", BasisKindName(t.basis)},
                          {"basis_text", t.basis_text}});
  }
  return Json{{"shape_class",
               {{"unit", "none"},
                {"meaning",
                 "flat, inverted-v, v, w or irregular, from the softening levels of the "
                 "rings not at a cap"}}},
              {"root_section",
               {{"unit", "none"},
                {"meaning",
                 "part of the section at the wall ring's softening level (throat, shaft, "
                 "belly, bosh, hearth); null when the wall ring is at a cap"}}},
              {"indices", std::move(indices)},
              {"rings",
               {{"softening", "m, softening level of each ring as capped"},
                {"melting", "m, melting level as capped"},
                {"thickness", "m, melting minus softening level"},
                {"co_utilisation", "%, CO2 / (CO + CO2) x 100 of the probe gas"},
                {"temp_ratio", "dimensionless, probe gas temperature over the area mean"},
                {"dilution", "dimensionless, (CO + CO2) of the point over that of the top gas"},
                {"reserve_capped", "none, reserve zone level at its cap 21.6 m"},
                {"softening_capped", "none, softening level at its cap 24.6 m"},
                {"melting_capped", "none, melting level at its cap 25.6 m"}}},
              {"verdicts",
               {{"unit", "none"},
                {"meaning",
                 "findings: code, Polish text, English line, direction for the charging "
                 "programme, the indices it rests on, each judged index against the "
                 "furnace's history"}}},
              {"baseline",
               {{"unit", "as each index"},
                {"meaning",
                 "median and spread (median absolute deviation) of each judged index over "
                 "the runs of the 30 days before the data date; enough with 20 runs"}}},
              {"thresholds", std::move(thresholds)}};
}

}  // namespace cz

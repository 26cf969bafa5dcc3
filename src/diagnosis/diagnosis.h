#pragma once
// The diagnosis of a finished run: what the cohesive zone's shape and the gas distribution over
// the throat radius mean for the charging programme. Indices with a unit and a meaning, a shape
// class, and verdicts in Polish (the furnace staff's language) with an English line and the
// direction for the charging programme. A pure function of the calculation state.

#include <optional>
#include <string>
#include <vector>

#include "data/calc_state.h"
#include "diagnosis/baseline.h"
#include "platform/array1.h"

namespace cz {

enum class ShapeClass { kFlat, kInvertedV, kV, kW, kIrregular };

// "flat", "inverted-v", "v", "w", "irregular".
const char* ShapeClassName(ShapeClass shape);

// The class of a name ShapeClassName gives; nullopt for any other text.
std::optional<ShapeClass> ShapeClassNamed(const std::string& name);

// One figure of the diagnosis, described as a field of the calculation state is.
struct DiagnosisIndex {
  std::string name;     // lower-case words joined by underscores
  std::string unit;     // "m", "%", "points of CO utilisation", "dimensionless", "none"
  std::string meaning;  // what it says about the furnace
  double value = 0;     // NaN where the run gives no value (a gas sample without CO or CO2)
};

// One finding, with what the engineer should change.
struct Verdict {
  std::string code;       // lower-case words joined by hyphens: "flat-zone", "diluted-sample"
  std::string polish;     // the verdict as the furnace staff read it
  std::string english;    // the same for the window's English texts
  std::string direction;  // the change of the charging programme it calls for (English)
  std::vector<std::string> indices;  // the indices it rests on
  std::vector<std::string> history;  // each judged index against the furnace's own history
};

// The eight rings as the diagnosis sees them (1 the axis .. 8 the wall).
struct RingProfile {
  Array1<double, 8> softening{};       // m below the top of the throat, as capped
  Array1<double, 8> melting{};         // m, as capped
  Array1<double, 8> thickness{};       // m, melting - softening
  Array1<double, 8> co_utilisation{};  // %, CO2 / (CO + CO2) x 100 of the probe gas
  Array1<double, 8> temp_ratio{};      // dimensionless, probe gas temperature / area mean
  Array1<double, 8> dilution{};        // dimensionless, (CO + CO2) / (CO + CO2) of the top gas
  Array1<bool, 8> reserve_capped{};    // reserve level at 21.6 m: the march started at the cap
  Array1<bool, 8> softening_capped{};  // softening level at 24.6 m
  Array1<bool, 8> melting_capped{};    // melting level at 25.6 m

  // The ring's zone boundaries are set by a cap, not found by the march: the march to the
  // softening and melting levels starts at the reserve level, so a reserve level held at its
  // cap moves both boundaries of the ring as well.
  bool LevelCapped(std::size_t k) const {
    return reserve_capped[k] || softening_capped[k] || melting_capped[k];
  }
};

struct Diagnosis {
  ShapeClass shape_class = ShapeClass::kIrregular;
  std::string root_section;  // "shaft", "belly", "bosh", "hearth"; empty when the wall ring is
                             // capped
  RingProfile rings;
  std::vector<DiagnosisIndex> indices;
  std::vector<Verdict> verdicts;
  Baseline baseline;  // the furnace's history the judged indices are held against

  // The index of that name; nullptr when there is none.
  const DiagnosisIndex* Find(const std::string& name) const;
  // Its value; NaN when there is none.
  double Value(const std::string& name) const;
};

// The diagnosis of the state a completed run left. The floating-point flags are left as found.
Diagnosis Diagnose(const CalcState& s);

// The directions of the verdicts for the charging programme, each once, in verdict order.
std::vector<std::string> ChargingDirections(const Diagnosis& diagnosis);

// Holds the judged indices against the furnace's history: stores the baseline and writes each
// verdict's history lines ("Centre difference 14.30 points: 3.10 points above this furnace's
// 30-day median 11.20 (spread 1.00, 24 runs)").
void AttachBaseline(Diagnosis& diagnosis, Baseline baseline);

// Every judged index of the run against the furnace's history, one line each in the order of
// the baseline; none without enough history.
std::vector<std::string> HistoryLines(const Diagnosis& diagnosis);

}  // namespace cz

#include "diagnosis/verdicts.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "diagnosis/thresholds.h"
#include "zone/level_caps.h"

namespace cz {
namespace {

const char* const kMoreCokeToAxis = "more coke to the axis";
const char* const kKeepProgramme = "keep the charging programme";
const char* const kLessCokeAtAxis = "less coke at the axis, or ore charged nearer to it";
const char* const kWallAndAxis = "more ore to the wall, more coke to the axis";
const char* const kLessOreAtWall = "less ore at the wall";
const char* const kMoreOreToWall = "more ore to the wall";
const char* const kCheckProbe = "check the probe and repeat the measurement";

// A figure with one decimal, with a decimal comma for the Polish texts.
std::string Decimal(double value, bool comma) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  std::string out = text;
  if (comma) {
    for (char& c : out) {
      if (c == '.') c = ',';
    }
  }
  return out;
}

// Rings as "3" , "3-8" (a run; an en dash in Polish) or "1, 4, 6".
std::string RingList(const std::vector<std::size_t>& rings, const char* dash) {
  bool run = rings.size() > 1;
  for (std::size_t i = 1; i < rings.size(); ++i) run = run && rings[i] == rings[i - 1] + 1;
  if (run) return std::to_string(rings.front()) + dash + std::to_string(rings.back());
  std::string out;
  for (std::size_t k : rings) out += (out.empty() ? "" : ", ") + std::to_string(k);
  return out;
}

bool AtLeast(double value, double limit) { return std::isgreaterequal(value, limit); }
bool AtMost(double value, double limit) { return std::islessequal(value, limit); }

void AddDilution(const Diagnosis& d, std::vector<Verdict>& out) {
  for (std::size_t k = 1; k <= 8; ++k) {
    if (!std::isless(d.rings.dilution[k], kDilutedSample)) continue;
    const double loss = (1.0 - d.rings.dilution[k]) * 100.0;
    const std::string point = std::to_string(k);
    out.push_back({"diluted-sample",
                   "Punkt " + point + ": CO+CO2 o " + Decimal(loss, true) +
                       " % poniżej gazu gardzielowego – próbka prawdopodobnie rozcieńczona; "
                       "wyniki pierścienia " +
                       point + " niepewne.",
                   "Point " + point + ": CO+CO2 " + Decimal(loss, false) +
                       " % below the top gas – the sample is probably diluted; the results of "
                       "ring " +
                       point + " are uncertain.",
                   kCheckProbe,
                   {"dilution_min"},
                   {}});
  }
}

void AddCappedLegs(const Diagnosis& d, std::vector<Verdict>& out) {
  std::vector<std::size_t> rings;
  bool reserve = false, softening = false, melting = false;
  for (std::size_t k = 1; k <= 8; ++k) {
    const RingProfile& r = d.rings;
    if (!r.reserve_capped[k] && !r.softening_capped[k] && !r.melting_capped[k]) continue;
    rings.push_back(k);
    reserve = reserve || r.reserve_capped[k];
    softening = softening || r.softening_capped[k];
    melting = melting || r.melting_capped[k];
  }
  if (rings.empty()) return;
  std::string pl_caps, en_caps;
  auto add = [&](bool on, const std::string& pl, const std::string& en) {
    if (!on) return;
    pl_caps += (pl_caps.empty() ? "" : ", ") + pl;
    en_caps += (en_caps.empty() ? "" : ", ") + en;
  };
  add(reserve, "strefa rezerwowa " + Decimal(kReserveZoneLevelCap, true) + " m",
      "reserve zone at " + Decimal(kReserveZoneLevelCap, false) + " m");
  add(softening, "mięknięcie " + Decimal(kSofteningLevelCap, true) + " m",
      "softening at " + Decimal(kSofteningLevelCap, false) + " m");
  add(melting, "topnienie " + Decimal(kMeltingLevelCap, true) + " m",
      "melting at " + Decimal(kMeltingLevelCap, false) + " m");
  const bool many = rings.size() > 1;
  out.push_back({"legs-capped",
                 std::string(many ? "Pierścienie " : "Pierścień ") + RingList(rings, "–") +
                     " przy ograniczeniu (" + pl_caps +
                     "): położenie nóg strefy jest tylko szacunkiem.",
                 std::string(many ? "Rings " : "Ring ") + RingList(rings, "-") + " at a cap (" +
                     en_caps + "): the position of the zone's legs is only an estimate.",
                 "",
                 {},
                 {}});
}

void AddShape(const Diagnosis& d, bool other_finding, std::vector<Verdict>& out) {
  const double windows = d.Value("coke_window_count");
  switch (d.shape_class) {
    case ShapeClass::kFlat:
      if (AtLeast(windows, kFlatWindowCount)) {
        out.push_back({"flat-zone",
                       "Strefa kohezji płaska – poziomy mięknięcia różnią się mniej niż o jedną "
                       "parę warstw; przepływ gazów przez szyb może być nieustabilizowany.",
                       "Flat cohesive zone – the softening levels differ by less than one layer "
                       "pair; the gas flow through the shaft may be unsteady.",
                       kMoreCokeToAxis,
                       {"zone_span", "layer_pair"},
                       {}});
      } else {
        out.push_back({"flat-zone",
                       "Strefa kohezji płaska – brak okien koksowych; przepływ gazów przez szyb "
                       "może być nieustabilizowany.",
                       "Flat cohesive zone – no coke windows; the gas flow through the shaft may "
                       "be unsteady.",
                       kMoreCokeToAxis,
                       {"coke_window_count"},
                       {}});
      }
      return;
    case ShapeClass::kInvertedV:
      if (!other_finding) {
        out.push_back({"inverted-v-zone",
                       "Strefa w kształcie odwróconego V: rozkład gazów prawidłowy.",
                       "Inverted-V zone: the gas distribution is sound.",
                       kKeepProgramme,
                       // The gas findings it rules out, held against the furnace's history.
                       {"apex_ring", "leg_below_apex", "centre_difference", "wall_difference"},
                       {}});
      }
      return;
    case ShapeClass::kV:
      out.push_back({"v-zone",
                     "Strefa w kształcie V: przepływ gazów przy ścianie, duże obciążenie cieplne "
                     "ścian.",
                     "V-shaped zone: gas flows along the wall, a heavy heat load on the walls.",
                     kWallAndAxis,
                     {"apex_ring", "leg_below_apex"},
                     {}});
      return;
    case ShapeClass::kW:
      out.push_back({"w-zone",
                     "Strefa w kształcie W: dwa strumienie gazów (oś i obrzeże).",
                     "W-shaped zone: two gas streams (the axis and the periphery).",
                     kWallAndAxis,
                     {"trough_depth"},
                     {}});
      return;
    case ShapeClass::kIrregular:
      out.push_back({"irregular-zone",
                     "Strefa o nieregularnym kształcie: brak wyraźnego przepływu osiowego ani "
                     "przyściennego.",
                     "Irregular zone: neither a clear central nor a clear wall gas flow.",
                     "",
                     {"apex_ring", "zone_span"},
                     {}});
      return;
  }
}

}  // namespace

const std::vector<std::string>& VerdictCodes() {
  static const std::vector<std::string> codes = {"diluted-sample",
                                                 "flat-zone",
                                                 "inverted-v-zone",
                                                 "v-zone",
                                                 "w-zone",
                                                 "irregular-zone",
                                                 "excessive-central-flow",
                                                 "wall-working",
                                                 "weak-wall-flow",
                                                 "strong-wall-flow",
                                                 "legs-capped"};
  return codes;
}

std::vector<Verdict> FindVerdicts(const Diagnosis& d) {
  std::vector<Verdict> out;
  AddDilution(d, out);

  const bool central_excess = d.shape_class == ShapeClass::kInvertedV &&
                              AtLeast(d.Value("centre_difference"), kExcessCentreDifference) &&
                              AtLeast(d.Value("axis_temp_ratio"), kHotAxisRatio);
  // The wall hotter than the axis and its gas used worse: the furnace works along the wall.
  const bool wall_working =
      std::isgreater(d.Value("wall_probe_temp"), d.Value("axis_probe_temp")) &&
      std::isless(d.Value("wall_co_utilisation"), d.Value("axis_co_utilisation"));
  const bool weak_wall = AtMost(d.Value("wall_below_peak"), kWallAtPeakMargin) &&
                         AtMost(d.Value("wall_temp_ratio"), kCoolWallRatio);
  const bool strong_wall = AtLeast(d.Value("wall_difference"), kStrongWallDifference) &&
                           AtLeast(d.Value("wall_temp_ratio"), kHotWallRatio);
  const bool other_finding =
      !out.empty() || central_excess || wall_working || weak_wall || strong_wall;

  AddShape(d, other_finding, out);
  if (central_excess) {
    out.push_back({"excessive-central-flow",
                   "Nadmierny przepływ gazów osią: niskie wykorzystanie CO w osi, ciepło uchodzi "
                   "z gazem gardzielowym.",
                   "Excessive central gas flow: poor CO utilisation at the axis, heat leaves with "
                   "the top gas.",
                   kLessCokeAtAxis,
                   {"centre_difference", "axis_temp_ratio"},
                   {}});
  }
  if (wall_working && d.shape_class != ShapeClass::kV) {
    out.push_back(
        {"wall-working",
         "Ściana gorętsza i gorzej wykorzystana niż oś: przepływ gazów przy ścianie, "
         "duże obciążenie cieplne ścian.",
         "The wall is hotter and its gas less used than at the axis: gas flows along "
         "the wall, a heavy heat load on the walls.",
         kWallAndAxis,
         {"wall_probe_temp", "axis_probe_temp", "wall_co_utilisation", "axis_co_utilisation"},
         {}});
  }
  if (weak_wall) {
    out.push_back({"weak-wall-flow",
                   "Słaby przepływ gazów przy ścianie: ryzyko narostów.",
                   "Weak gas flow at the wall: a risk of scaffolds.",
                   kLessOreAtWall,
                   {"wall_below_peak", "wall_temp_ratio"},
                   {}});
  }
  if (strong_wall) {
    out.push_back({"strong-wall-flow",
                   "Silny przepływ gazów przy ścianie: straty ciepła przez "
                   "ściany.",
                   "Strong gas flow at the wall: heat is lost through the walls.",
                   kMoreOreToWall,
                   {"wall_difference", "wall_temp_ratio"},
                   {}});
  }
  AddCappedLegs(d, out);
  return out;
}

}  // namespace cz

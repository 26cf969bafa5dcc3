#include "run/doubtful_figures.h"

#include <charconv>
#include <cmath>
#include <cstddef>

#include "data/calc_state.h"
#include "platform/errors.h"
#include "platform/floating_point_flags_kept.h"
#include "platform/user_interface.h"
#include "zone/level_caps.h"

namespace cz {
namespace {

constexpr const char* kDoubtfulContinuedText =
    "dane z sondy budzą wątpliwości, ale obliczenia są kontynuowane.";

// Two decimals and a decimal point whatever the regional settings, rounded as printf's %.2f.
std::string TwoDecimals(double value) {
  char text[400];  // the longest double has 309 integer digits
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
  return std::string(text, result.ptr);
}

// The point's hot metal per 1000 m3 of blast over the furnace's, kg/kg. The flags stay as they
// were: a point balance that is not a number gives no warning, and no failure of its own.
double PointHotMetalRatio(const CalcState& s, std::size_t k) {
  const FloatingPointFlagsKept kept;
  return static_cast<double>(s.point_hot_metal[k] / (1000.0L * s.hot_metal_per_blast));
}

}  // namespace

std::string NumberList(const std::vector<int>& numbers) {
  std::string list;
  for (const int number : numbers) list += (list.empty() ? "" : ", ") + std::to_string(number);
  return list;
}

std::string PointHotMetalText(int point, double ratio) {
  return "Punkt sondy " + std::to_string(point) + ": produkcja surówki " + TwoDecimals(ratio) +
         " razy średnia pieca; " + kDoubtfulContinuedText;
}

std::string NegativeDirectReductionText(double factor) {
  return "Współczynnik redukcji bezpośredniej jest ujemny (" + TwoDecimals(factor) + "); " +
         kDoubtfulContinuedText;
}

std::string CappedReserveZoneText(const std::vector<int>& rings) {
  return "Poziom strefy rezerwowej na granicy 21.6 m (pierścienie: " + NumberList(rings) +
         "); dolna część strefy kohezji tych pierścieni wynika z tej granicy, nie z pomiaru.";
}

void WarnAboutPointBalances(RunView& view) {
  const CalcState& s = state();
  for (std::size_t k = 1; k <= 8; ++k) {
    const double ratio = PointHotMetalRatio(s, k);
    // Quiet comparisons: a NaN raises no flag that the next stage would take for its own.
    if (std::isgreater(ratio, kPointHotMetalRatioHigh) ||
        std::isless(ratio, kPointHotMetalRatioLow)) {
      view.ShowPointWarning(kWarningTitle, PointHotMetalText(static_cast<int>(k), ratio),
                            static_cast<int>(k));
    }
  }
  if (std::isless(s.direct_reduction_factor, kNegativeDirectReductionBound)) {
    view.ShowWarning(kWarningTitle, NegativeDirectReductionText(s.direct_reduction_factor));
  }
}

void WarnAboutCappedReserveZone() {
  const CalcState& s = state();
  std::vector<int> rings;
  for (std::size_t k = 1; k <= 8; ++k) {
    if (s.reserve_zone_level[k] == kReserveZoneLevelCap) rings.push_back(static_cast<int>(k));
  }
  if (!rings.empty()) ui().ShowWarning(kWarningTitle, CappedReserveZoneText(rings));
}

}  // namespace cz

#pragma once
// Whether the simulated burden distribution agrees with what the probes say: Spearman's rank
// correlation between the ore/coke ratio over the rings and the CO utilisation at the probe
// points. More ore where the gas is used more (a positive correlation) is agreement: the ore
// layers hold the gas back and the gas that passes them has reduced more of the ore.

#include <array>
#include <optional>
#include <string>

#include "charging/charging_simulation.h"

namespace cz::charging {

// |rho| from which the sentence calls the relation clear: a judgement, not a test of
// significance (with eight rings, rho >= 0.74 would be significant at 5 % one-sided).
inline constexpr double kClearCorrelation = 0.5;

// Spearman's rho (ties share their mean rank); empty when a value is not finite or either
// series has no spread.
std::optional<double> SpearmanRho(const std::array<double, kRings>& x,
                                  const std::array<double, kRings>& y);

// One sentence on rho for the engineer.
std::string AgreementSentence(std::optional<double> rho);

}  // namespace cz::charging

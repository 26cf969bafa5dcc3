#include "charging/rank_correlation.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "charging/number_text.h"

namespace cz::charging {
namespace {

std::array<double, kRings> Ranks(const std::array<double, kRings>& v) {
  std::array<std::size_t, kRings> order{};
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return v[a] < v[b]; });
  std::array<double, kRings> rank{};
  for (std::size_t i = 0; i < kRings;) {
    std::size_t j = i;
    while (j + 1 < kRings && v[order[j + 1]] == v[order[i]]) ++j;
    const double mean = (static_cast<double>(i) + static_cast<double>(j)) / 2.0 + 1.0;
    for (std::size_t m = i; m <= j; ++m) rank[order[m]] = mean;
    i = j + 1;
  }
  return rank;
}

}  // namespace

std::optional<double> SpearmanRho(const std::array<double, kRings>& x,
                                  const std::array<double, kRings>& y) {
  for (std::size_t i = 0; i < kRings; ++i) {
    if (!std::isfinite(x[i]) || !std::isfinite(y[i])) return std::nullopt;
  }
  const std::array<double, kRings> rx = Ranks(x);
  const std::array<double, kRings> ry = Ranks(y);
  const double mean = (kRings + 1) / 2.0;
  double sxy = 0.0, sxx = 0.0, syy = 0.0;
  for (std::size_t i = 0; i < kRings; ++i) {
    sxy += (rx[i] - mean) * (ry[i] - mean);
    sxx += (rx[i] - mean) * (rx[i] - mean);
    syy += (ry[i] - mean) * (ry[i] - mean);
  }
  if (sxx == 0.0 || syy == 0.0) return std::nullopt;
  return sxy / std::sqrt(sxx * syy);
}

std::string AgreementSentence(std::optional<double> rho) {
  if (!rho) {
    return "No rank correlation: the simulated ore/coke ratio or the probes' CO utilisation is "
           "missing or the same in every ring.";
  }
  const std::string figure = " (Spearman rho = " + Fixed(*rho, 2) + ")";
  if (*rho >= kClearCorrelation) {
    return "The simulation agrees with the probes: more ore lies where the gas is used more" +
           figure + ".";
  }
  if (*rho <= -kClearCorrelation) {
    return "The simulation disagrees with the probes: more ore lies where the gas is used less" +
           figure + ".";
  }
  return "No clear relation between the simulated ore/coke ratio and the probes' CO "
         "utilisation" +
         figure + ".";
}

}  // namespace cz::charging

#pragma once
// The counter-current heat exchange of the upper zone of one ring, from the stock line down.
//
// Burden and gas have constant water equivalents (kcal/(h degC)); their ratio, burden over gas,
// is a (below 1). The burden enters at the stock line at t0, the gas leaves it at P. For a
// burden water equivalent W, a heat-transfer coefficient K (kcal/(h m3 degC)) and the ring area
// S (m2), the burden temperature t and the gas temperature at depth y (m below the stock line)
// follow from
//
//   theta(a, t)       = ((t - t0) * a + P - t) / (P - t0)
//   depth(a, t, K, W) = ln(theta(a, t)) * W / (K * S * (a - 1))
//   gas(a, K, W, y)   = exp(K * S * (a - 1) * y / W) * (P - t0) * a / (a - 1)
//                       + (a * t0 - P) / (a - 1)
//
// and, inverted for K at a known depth y, K(a, t, W, y) = ln(theta(a, t)) * W / (y * S * (a - 1)).
//
// theta is a value of its own (a stored double); depth and K take it as computed, so that the
// failure of theta (P = t0) and the failure of its logarithm (theta not positive) stay apart.
// All functions return the extended-precision value of the formula, to be rounded when stored.

#include <cmath>

namespace cz {

// The fixed data of one ring's upper zone.
struct UpperZoneRing {
  double stock_gas_temp;     // P, degC: gas temperature at the stock line (point_fit_temp)
  double stock_burden_temp;  // t0, degC: burden temperature at the stock line (reference_temp)
  double area;               // S, m2: ring area
};

// Depth of the probe level below the stock line, m.
inline constexpr long double kProbeDepth = 4.91L;

// theta(a, t): dimensionless term for the depth at which the burden has temperature t.
inline long double UpperZoneTheta(const UpperZoneRing& ring, double a, double t) {
  const long double p = ring.stock_gas_temp;
  const long double t0 = ring.stock_burden_temp;
  return ((t - t0) * a + p - t) / (p - t0);
}

// depth(a, t, K, W), m, from theta = theta(a, t).
inline long double UpperZoneDepth(const UpperZoneRing& ring, double theta, double a, double k,
                                  double w) {
  return std::log(static_cast<long double>(theta)) * w /
         (static_cast<long double>(k) * ring.area * (a - 1.0L));
}

// K(a, t, W, y), kcal/(h m3 degC): the coefficient that brings the burden to t at depth y, from
// theta = theta(a, t).
inline long double UpperZoneCoefficient(const UpperZoneRing& ring, double theta, double a, double w,
                                        long double y) {
  return std::log(static_cast<long double>(theta)) * w / (y * ring.area * (a - 1.0L));
}

// gas(a, K, W, y), degC: gas temperature at depth y.
inline long double UpperZoneGasTemp(const UpperZoneRing& ring, double a, double k, double w,
                                    long double y) {
  const long double p = ring.stock_gas_temp;
  const long double t0 = ring.stock_burden_temp;
  const long double decay = std::exp(static_cast<long double>(k) * ring.area * (a - 1.0L) * y / w);
  return decay * (p - t0) * a / (a - 1.0L) + (a * t0 - p) / (a - 1.0L);
}

// Stop test of both upper-zone searches: the trial gas temperature at the probe level is within
// 0.1 degC of the measured one, or not above it.
inline bool UpperZoneSearchStops(double trial_gas_temp, double probe_temp) {
  return std::fabs(static_cast<long double>(trial_gas_temp) - probe_temp) <= 0.1L ||
         trial_gas_temp <= probe_temp;
}

}  // namespace cz

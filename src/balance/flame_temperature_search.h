#pragma once
// The flame temperature as the root of the tuyere heat balance
//
//   f(T) = a4 T^4 + a3 T^3 + a2 T^2 + a1 T - a0     (T in degC)
//
// (the heat content of the bosh gas at T less the heat of the tuyere zone, both multiplied
// through by (T + 273)^2), found by bisection between 1000 and 25000 degC. The coefficients
// and every value of the search are held in single precision.

#include <optional>
#include <string>

namespace cz {

struct FlamePolynomial {
  float a4 = 0.0F;
  float a3 = 0.0F;
  float a2 = 0.0F;
  float a1 = 0.0F;
  float a0 = 0.0F;
};

// f(t), its terms carried in extended precision and the value held in single precision.
float FlameHeatBalance(const FlamePolynomial& f, float t);

// Halvings of the search interval that no search reaches: 15 bring its 24000 degC below 1.
inline constexpr int kFlameSearchHalvingLimit = 200;

// Text of the ConvergenceError of a search stopped after `halvings` halvings.
std::string FlameSearchNotConvergingText(int halvings);

// The root of f between 1000 and 25000 degC: an end or a midpoint where f is 0, or the lower
// end once the interval is narrower than 1 degC. Empty when f has the same sign at both ends
// of the interval. Throws FloatingPointError when an f value overflows, ConvergenceError when
// the interval would need halving more than max_halvings times.
std::optional<float> SearchFlameTemperature(const FlamePolynomial& f,
                                            int max_halvings = kFlameSearchHalvingLimit);

}  // namespace cz

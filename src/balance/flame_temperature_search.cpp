#include "balance/flame_temperature_search.h"

#include <cmath>

#include "platform/errors.h"
#include "platform/floating_point.h"

namespace cz {
namespace {

// The sign tests multiply two f values: the product of two floats is exact in extended
// precision, so the test neither overflows nor underflows for values that a float holds.
long double Product(float x, float y) {
  return static_cast<long double>(x) * static_cast<long double>(y);
}

}  // namespace

std::string FlameSearchNotConvergingText(int halvings) {
  return "Obliczenia nie są zbieżne: temperatura płomienia (bilans cieplny strefy dysz) nie "
         "została znaleziona po " +
         std::to_string(halvings) + " podziałach przedziału 1000–25000 °C.";
}

float FlameHeatBalance(const FlamePolynomial& f, float t) {
  const long double x = t;
  return static_cast<float>(f.a4 * x * x * x * x + f.a3 * x * x * x + f.a2 * x * x + f.a1 * x -
                            f.a0);
}

std::optional<float> SearchFlameTemperature(const FlamePolynomial& f, int max_halvings) {
  float lo = 1000.0F;   // degC
  float hi = 25000.0F;  // degC
  for (int halvings = 0;; ++halvings) {
    if (std::fabs(lo - hi) < 1.0F) return lo;
    const float f_lo = FlameHeatBalance(f, lo);
    const float f_hi = FlameHeatBalance(f, hi);
    CheckFloatingPoint();
    if (f_lo == 0.0F) return lo;
    if (f_hi == 0.0F) return hi;
    if (Product(f_lo, f_hi) > 0.0L) return std::nullopt;
    if (halvings == max_halvings) throw ConvergenceError(FlameSearchNotConvergingText(halvings));
    const float m = (lo + hi) / 2.0F;
    const float f_m = FlameHeatBalance(f, m);
    CheckFloatingPoint();
    if (f_m == 0.0F) return m;
    if (Product(f_lo, f_m) < 0.0L) {
      hi = m;
    } else {
      lo = m;
    }
  }
}

}  // namespace cz

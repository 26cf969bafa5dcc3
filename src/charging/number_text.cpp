#include "charging/number_text.h"

#include <cmath>
#include <cstdio>

namespace cz::charging {

std::string Fixed(double value, int decimals) {
  if (!std::isfinite(value)) return "-";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string text = buffer;
  for (char& c : text) {
    if (c == ',') c = '.';
  }
  return text;
}

std::string DegreesText(double degrees) { return Fixed(degrees, 1) + " degrees"; }

std::string MetresText(double metres) { return Fixed(metres, 3) + " m"; }

}  // namespace cz::charging

#pragma once
// Numbers inside the Polish warning texts of the stage's searches.

#include <cstdio>
#include <string>

namespace cz {

// The value with the given number of decimals and a decimal comma, as Polish text writes it.
inline std::string WarningNumber(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string result = text;
  for (char& c : result) {
    if (c == '.') c = ',';
  }
  return result;
}

}  // namespace cz

#pragma once
// Numbers in the zone stages' warning texts, written as the Polish texts write them.

#include <algorithm>
#include <cstdio>
#include <string>

namespace cz {

// value with one decimal and a decimal comma: 2316,2.
inline std::string OneDecimal(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f", value);
  std::string result = text;
  std::replace(result.begin(), result.end(), '.', ',');
  return result;
}

}  // namespace cz

#pragma once
// The protected statements of the upper zone: a value that fails leaves its field as it was.

#include "platform/floating_point.h"

namespace cz {

// `field` = value, unless the value fails; then `field` keeps what it had. Only a
// floating-point failure is swallowed (Checked clears the flags when it throws).
inline void StoreProtected(double& field, long double value) {
  try {
    field = Checked(value);
  } catch (const FloatingPointError&) {
    // The field keeps its older value; the stage goes on.
  }
}

}  // namespace cz

#pragma once
// Arithmetic helpers for the loops of the zone stages that repeat a formula millions of times per
// run.

#include <cfenv>
#include <cfloat>
#include <cmath>

#include "platform/floating_point.h"

namespace cz {

// ln(x) in extended precision. For |x - 1| > 0.29 the library's logl is the x87 instruction pair
// fldln2; fyl2x (ln x = ln 2 * log2 x); nearer to 1 it takes fyl2xp1 on x - 1 for accuracy, and
// it treats 0, negative, infinite and NaN arguments apart. Above 1.29 the pair is taken inline
// here, with the same result and without the call; anywhere else, the library.
inline long double FastLog(long double x) {
#if defined(__x86_64__) || defined(__i386__)
  if (x >= 1.29L && x <= LDBL_MAX) {
    long double result;
    __asm__("fldln2\n\tfxch\n\tfyl2x" : "=t"(result) : "0"(x) : "st(1)");
    return result;
  }
#endif
  return std::log(x);
}

}  // namespace cz

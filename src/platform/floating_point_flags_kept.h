#pragma once
// Keeps the processor's floating-point status flags as they were before an operation that
// validates nothing and must never fail: drawing a picture, writing the results text.
//
// A NaN or an enormous level gives a degenerate picture, an absurd coefficient an absurd
// figure in the text, not a failed run. Comparing a NaN with a band limit, scaling a huge
// level or converting an absurd coefficient can raise the invalid or overflow flag, though,
// and a flag left behind would make the next checked statement of the calculation fail for
// something it did not do. Such an operation therefore restores the flags on its way out.

#include <cfenv>

namespace cz {

class FloatingPointFlagsKept {
 public:
  FloatingPointFlagsKept() { std::fegetexceptflag(&saved_, FE_ALL_EXCEPT); }
  ~FloatingPointFlagsKept() { std::fesetexceptflag(&saved_, FE_ALL_EXCEPT); }
  FloatingPointFlagsKept(const FloatingPointFlagsKept&) = delete;
  FloatingPointFlagsKept& operator=(const FloatingPointFlagsKept&) = delete;

 private:
  std::fexcept_t saved_{};
};

}  // namespace cz

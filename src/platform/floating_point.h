#pragma once
// Floating-point failures of the calculation.
//
// Stored values are doubles; the intermediate results of one formula are long double. A
// division by zero, an overflow or an invalid operation (logarithm or square root of a negative
// number, 0/0) fails the statement that stores its result: `Checked` reads the processor's
// floating-point status flags after the value has been computed and throws before the value
// reaches its field, so every value stored before the failing statement stays as it was.
// Underflow and inexact results pass silently.
//
//   s.top_gas_flow = Checked(nitrogen_in / (s.top_n2_pct / 100.0L) - extra_n2);
//
// In a hot loop, compute into locals and call `CheckFloatingPoint()` once per pass instead.

#include <cfenv>
#include <stdexcept>
#include <string>

namespace cz {

inline constexpr const char* kDivisionByZeroText = "Floating point division by zero";
inline constexpr const char* kOverflowText = "Floating point overflow";
inline constexpr const char* kInvalidOperationText = "Invalid floating point operation";

// what() is the failure's text followed by where the calculation was (calculation_step.h):
// "Invalid floating point operation in the upper zone of ring 3 (stage 2)".
class FloatingPointError : public std::runtime_error {
 public:
  enum class Kind { kDivisionByZero, kOverflow, kInvalidOperation };
  explicit FloatingPointError(Kind kind);
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

// The flags that make a statement fail.
inline constexpr int kFailingFlags = FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID;

// Clears the status flags; called before a run so that nothing earlier is blamed on it.
void ClearFloatingPointFlags();

// Throws FloatingPointError when a failing flag is raised (and clears the flags first).
[[gnu::cold]] [[noreturn]] void RaiseFloatingPointError(int flags);

inline void CheckFloatingPoint() {
  const int flags = std::fetestexcept(kFailingFlags);
  if (flags != 0) RaiseFloatingPointError(flags);
}

// Rounds a formula's extended-precision result to the stored double, failing as described.
inline double Checked(long double value) {
  double stored = static_cast<double>(value);
  // Keep the computation (and the rounding, which can overflow) ahead of the flag test.
  __asm__ volatile("" : : "m"(stored));
  CheckFloatingPoint();
  return stored;
}

// How a statement's result is rounded to the stored double, for code that runs both ways: as it
// is stored, failing as Checked does; or plainly, the flags tested once after several
// statements (which are then done again checked when they have failed).
struct CheckedStore {
  static double Store(long double value) { return Checked(value); }
};
struct PlainStore {
  static double Store(long double value) { return static_cast<double>(value); }
};

// Whether a division by zero, overflow or invalid operation has been flagged since the flags
// were last cleared, without clearing them: the test of a whole pass of a loop, after which a
// pass that failed is done again statement by statement. `last` is the pass's last result,
// computed before the test (the library's functions flag their failures on the x87 unit or in
// the SSE status register, so both are read).
inline bool FailureFlagged(const double& last) {
  __asm__ volatile("" : : "m"(last));
  return std::fetestexcept(kFailingFlags) != 0;
}

// Makes `value` unknown to the compiler from here on, and every value in memory with it, so that
// a statement done again after the flags were cleared is computed again (and flags its failure
// again) rather than taken from the same computation before.
template <class T>
inline void ForgetValue(T& value) {
  __asm__ volatile("" : "+m"(value) : : "memory");
}

}  // namespace cz

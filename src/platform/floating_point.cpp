#include "platform/floating_point.h"

#include "platform/calculation_step.h"

namespace cz {
namespace {

const char* TextOf(FloatingPointError::Kind kind) {
  switch (kind) {
    case FloatingPointError::Kind::kDivisionByZero:
      return kDivisionByZeroText;
    case FloatingPointError::Kind::kOverflow:
      return kOverflowText;
    case FloatingPointError::Kind::kInvalidOperation:
      return kInvalidOperationText;
  }
  return kInvalidOperationText;
}

}  // namespace

// The failure's own text, followed by the stage and step of the calculation where it happened.
FloatingPointError::FloatingPointError(Kind kind)
    : std::runtime_error(TextOf(kind) + CurrentCalculationStep()), kind_(kind) {}

void ClearFloatingPointFlags() { std::feclearexcept(FE_ALL_EXCEPT); }

void RaiseFloatingPointError(int flags) {
  std::feclearexcept(FE_ALL_EXCEPT);
  // Several flags mean that a first failure spread through the formula. An infinite quotient
  // or an overflow turns into an invalid operation later (inf - inf, inf * 0), never the other
  // way round (arithmetic on a NaN raises nothing more), so the first failure is named.
  if (flags & FE_DIVBYZERO) throw FloatingPointError(FloatingPointError::Kind::kDivisionByZero);
  if (flags & FE_OVERFLOW) throw FloatingPointError(FloatingPointError::Kind::kOverflow);
  throw FloatingPointError(FloatingPointError::Kind::kInvalidOperation);
}

}  // namespace cz

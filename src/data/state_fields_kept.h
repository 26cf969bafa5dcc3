#pragma once
// Some fields of the calculation state as they were, to be put back: a block of statements that
// computes plainly and is done again statement by statement after a floating-point failure
// first puts back what it wrote, so that the failing statement fails with the values stored
// before it.
//
//   const StateFieldsKept<&CalcState::layer_descent, &CalcState::ring_blast> before(s);
//   ...
//   before.Restore(s);

#include <tuple>
#include <type_traits>

#include "data/calc_state.h"

namespace cz {

template <auto... Fields>
class StateFieldsKept {
 public:
  explicit StateFieldsKept(const CalcState& s) : values_(s.*Fields...) {}

  void Restore(CalcState& s) const {
    std::apply([&s](const auto&... values) { ((s.*Fields = values), ...); }, values_);
  }

 private:
  std::tuple<std::remove_cvref_t<decltype(std::declval<const CalcState&>().*Fields)>...> values_;
};

}  // namespace cz

#pragma once
// One-based fixed-size arrays: the furnace formulas count probe points, rings and data-file
// lines from 1, and so does the code that follows them.

#include <array>
#include <cassert>
#include <cstddef>

namespace cz {

template <class T, std::size_t N>
class Array1 {
 public:
  static constexpr std::size_t kSize = N;

  constexpr T& operator[](std::size_t i) {
    assert(i >= 1 && i <= N);
    return values_[i - 1];
  }
  constexpr const T& operator[](std::size_t i) const {
    assert(i >= 1 && i <= N);
    return values_[i - 1];
  }
  static constexpr std::size_t size() { return N; }
  constexpr void fill(const T& value) { values_.fill(value); }
  constexpr auto begin() { return values_.begin(); }
  constexpr auto end() { return values_.end(); }
  constexpr auto begin() const { return values_.begin(); }
  constexpr auto end() const { return values_.end(); }
  friend constexpr bool operator==(const Array1&, const Array1&) = default;

 private:
  std::array<T, N> values_{};
};

// A matrix indexed m[row][column], both from 1.
template <class T, std::size_t Rows, std::size_t Columns>
using Matrix1 = Array1<Array1<T, Columns>, Rows>;

}  // namespace cz

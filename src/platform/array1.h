#pragma once
// One-based fixed-size arrays: the furnace formulas count probe points, rings and data-file
// lines from 1, and so does the code that follows them.
//
// Index checks: a build with CZ_INDEX_CHECKS=1 (the CMake option of the same name, on in the
// test, sanitizer and fuzz builds) checks every index and ends the program with the array's
// name and the index, so that s.h_co[9] cannot quietly reach the next field. The option is set
// for the whole build, never per file: it changes the size of the arrays. Without it an index
// costs nothing beyond the subtraction of one.

#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

#ifndef CZ_INDEX_CHECKS
#define CZ_INDEX_CHECKS 0
#endif

namespace cz {

// Ends the program: an index outside 1..size is a fault of the code, not of the input.
[[noreturn]] inline void IndexOutOfRange(const char* name, std::size_t index, std::size_t size) {
  std::fprintf(stderr, "cohesive-zone: index out of range: %s[%zu], valid 1..%zu\n",
               name != nullptr && name[0] != '\0' ? name : "(unnamed array)", index, size);
  std::fflush(stderr);
  std::abort();
}

template <class T, std::size_t N>
class Array1;

template <class T>
inline constexpr bool kIsArray1 = false;
template <class T, std::size_t N>
inline constexpr bool kIsArray1<Array1<T, N>> = true;

template <class T, std::size_t N>
class Array1 {
 public:
  static constexpr std::size_t kSize = N;

  constexpr Array1() = default;
  // An array that knows its name, for the index checks: the calculation state names each of
  // its arrays after its field, and a matrix gives its name to its rows.
  explicit constexpr Array1([[maybe_unused]] const char* name) {
#if CZ_INDEX_CHECKS
    name_ = name;
    if constexpr (kIsArray1<T>) {
      for (T& row : values_) row.name_ = name;
    }
#endif
  }

#if CZ_INDEX_CHECKS
  constexpr Array1(const Array1&) = default;
  // An assignment copies the values; the array keeps its own name when it has one.
  constexpr Array1& operator=(const Array1& other) {
    values_ = other.values_;
    if (name_ == nullptr) name_ = other.name_;
    return *this;
  }
#endif

  constexpr T& operator[](std::size_t i) {
    Check(i);
    return values_[i - 1];
  }
  constexpr const T& operator[](std::size_t i) const {
    Check(i);
    return values_[i - 1];
  }
  static constexpr std::size_t size() { return N; }
  constexpr void fill(const T& value) { values_.fill(value); }
  constexpr auto begin() { return values_.begin(); }
  constexpr auto end() { return values_.end(); }
  constexpr auto begin() const { return values_.begin(); }
  constexpr auto end() const { return values_.end(); }
  // Equal values, whatever the names.
  friend constexpr bool operator==(const Array1& a, const Array1& b) {
    return a.values_ == b.values_;
  }

 private:
  template <class, std::size_t>
  friend class Array1;

  constexpr void Check([[maybe_unused]] std::size_t i) const {
#if CZ_INDEX_CHECKS
    if (i < 1 || i > N) IndexOutOfRange(name_, i, N);
#endif
  }

  std::array<T, N> values_{};
#if CZ_INDEX_CHECKS
  const char* name_ = nullptr;
#endif
};

// A matrix indexed m[row][column], both from 1.
template <class T, std::size_t Rows, std::size_t Columns>
using Matrix1 = Array1<Array1<T, Columns>, Rows>;

}  // namespace cz

#pragma once
// Every number of a calculation state, by field name, to compare two states exactly (the bits of
// each value, so that NaN equals NaN and 0 differs from -0).

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "data/calc_state.h"

namespace cz::testing {

using StateSnapshot = std::map<std::string, std::vector<std::uint64_t>>;

class SnapshotCollector {
 public:
  void operator()(const char* name, double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    snapshot_[name].push_back(bits);
  }
  void operator()(const char* name, std::int32_t value) {
    snapshot_[name].push_back(static_cast<std::uint64_t>(value));
  }
  void operator()(const char* name, const std::string& text) {
    for (const char c : text) snapshot_[name].push_back(static_cast<unsigned char>(c));
  }
  template <class T, std::size_t N>
  void operator()(const char* name, const Array1<T, N>& values) {
    for (const auto& value : values) (*this)(name, value);
  }
  StateSnapshot Take() { return std::move(snapshot_); }

 private:
  StateSnapshot snapshot_;
};

inline StateSnapshot SnapshotOf(const CalcState& s) {
  SnapshotCollector collect;
  VisitFields(s, collect);
  return collect.Take();
}

// The names of the fields in which two snapshots differ.
inline std::vector<std::string> DifferingFields(const StateSnapshot& a, const StateSnapshot& b) {
  std::vector<std::string> names;
  for (const auto& [name, values] : a) {
    const auto other = b.find(name);
    if (other == b.end() || other->second != values) names.push_back(name);
  }
  return names;
}

}  // namespace cz::testing

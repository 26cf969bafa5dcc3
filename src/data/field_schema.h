#pragma once
// The description of every field of the calculation state (name, unit, meaning, the step that
// writes it, its shape), generated from the one field list that also declares the record, so
// the description cannot name a field the record lacks nor miss one it has.

#include <cstddef>
#include <string>
#include <vector>

namespace cz {

// Version of the layout of the JSON state and of its schema; raised when a key changes its
// meaning or disappears (new keys do not raise it).
inline constexpr int kStateFormatVersion = 1;

struct FieldDescription {
  std::string name;
  std::string unit;  // as held when the run has ended; "none" for counts, flags, texts
  std::string meaning;
  std::string stage;         // the step that writes it
  std::string shape;         // "scalar", "array 1..N" or "matrix 1..R x 1..C"
  std::size_t elements = 1;  // N (R x C for a matrix, 1 for a scalar)
};

// Every field in list order.
const std::vector<FieldDescription>& FieldSchema();

// The description of the field `name`, or nullptr.
const FieldDescription* FindField(const std::string& name);

}  // namespace cz

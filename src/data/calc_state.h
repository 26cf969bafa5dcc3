#pragma once
// The calculation state: one record with every input, built-in constant and result of a
// calculation, reached by every stage. The stage routines take no arguments and return
// nothing; the order of their calls is the data flow.
//
// There is one record per thread (one for the desktop program; one per worker of the command
// line's parallel run), reached through `state()`. The fields are listed with their units in
// the field files that state_fields.inc includes. Each array is named after its field, so that
// an index check names the array it caught.

#include <cstdint>
#include <string>

#include "platform/array1.h"

namespace cz {

struct CalcState {
#define CZ_STAGE(text)
#define CZ_REAL(name, unit, doc) double name = 0.0;
#define CZ_INT(name, unit, doc) std::int32_t name = 0;
#define CZ_TEXT(name, unit, doc) std::string name;
#define CZ_REALS(name, n, unit, doc) Array1<double, n> name{#name};
#define CZ_INTS(name, n, unit, doc) Array1<std::int32_t, n> name{#name};
#define CZ_MATRIX(name, rows, columns, unit, doc) Matrix1<double, rows, columns> name{#name};
#include "data/state_fields.inc"
#undef CZ_STAGE
#undef CZ_REAL
#undef CZ_INT
#undef CZ_TEXT
#undef CZ_REALS
#undef CZ_INTS
#undef CZ_MATRIX
};

// The calculation state of the calling thread: all zeros at its start.
CalcState& state();

// Back to all zeros, as at program start (tests, and each file of a batch).
void ResetState();

// Every calculated field back to zero (those of stages 1 to 3 and of the coke windows), the
// input block, the built-in constants and the program-level values (fields_input.inc) kept:
// a run then starts from what a run of a fresh state would start from after the same load.
void ResetCalculatedFields();

// Calls visitor(name, field) for every field in list order. The field is a double, an
// std::int32_t, a std::string, an Array1<double|int32_t, N> or a Matrix1<double, R, C>, const
// or not as the record is.
template <class State, class Visitor>
void VisitFields(State&& s, Visitor&& visitor) {
#define CZ_STAGE(text)
#define CZ_REAL(name, unit, doc) visitor(#name, s.name);
#define CZ_INT(name, unit, doc) visitor(#name, s.name);
#define CZ_TEXT(name, unit, doc) visitor(#name, s.name);
#define CZ_REALS(name, n, unit, doc) visitor(#name, s.name);
#define CZ_INTS(name, n, unit, doc) visitor(#name, s.name);
#define CZ_MATRIX(name, rows, columns, unit, doc) visitor(#name, s.name);
#include "data/state_fields.inc"
#undef CZ_STAGE
#undef CZ_REAL
#undef CZ_INT
#undef CZ_TEXT
#undef CZ_REALS
#undef CZ_INTS
#undef CZ_MATRIX
}

}  // namespace cz

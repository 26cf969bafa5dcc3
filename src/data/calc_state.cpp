#include "data/calc_state.h"

#include <utility>

namespace cz {
namespace {
thread_local CalcState t_state;
}  // namespace

CalcState& state() { return t_state; }

void ResetState() { t_state = CalcState{}; }

void ResetCalculatedFields() {
  CalcState fresh;
#define CZ_STAGE(text)
#define CZ_KEEP(name) fresh.name = std::move(t_state.name);
#define CZ_REAL(name, unit, doc) CZ_KEEP(name)
#define CZ_INT(name, unit, doc) CZ_KEEP(name)
#define CZ_TEXT(name, unit, doc) CZ_KEEP(name)
#define CZ_REALS(name, n, unit, doc) CZ_KEEP(name)
#define CZ_INTS(name, n, unit, doc) CZ_KEEP(name)
#define CZ_MATRIX(name, rows, columns, unit, doc) CZ_KEEP(name)
#include "data/fields_input.inc"
#undef CZ_STAGE
#undef CZ_KEEP
#undef CZ_REAL
#undef CZ_INT
#undef CZ_TEXT
#undef CZ_REALS
#undef CZ_INTS
#undef CZ_MATRIX
  t_state = std::move(fresh);
}

}  // namespace cz

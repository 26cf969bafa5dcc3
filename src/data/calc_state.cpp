#include "data/calc_state.h"

namespace cz {
namespace {
thread_local CalcState t_state;
}  // namespace

CalcState& state() { return t_state; }

void ResetState() { t_state = CalcState{}; }

}  // namespace cz

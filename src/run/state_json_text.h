#pragma once
// The calculation state written straight as JSON text, byte for byte as JsonText writes
// StateJson's object inside a run document, without building the object first: a state is some
// 280 fields and 9 000 numbers, and the tree of them cost more than the text itself for every
// file of an output folder.

#include <string>

#include "data/calc_state.h"

namespace cz {

// Appends StateJson(s) as JsonText writes it nested `depth` levels deep (two blanks a level):
// from its "{" to its "}", without a line end after it.
void AppendStateJsonText(std::string& out, const CalcState& s, int depth);

}  // namespace cz

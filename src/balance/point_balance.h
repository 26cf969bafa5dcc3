#pragma once
// The four balances of one probe point as the solver's augmented system.

#include <cstddef>

namespace cz {

// Fills lin_system rows 1 to 4 (nitrogen, hydrogen, carbon, oxygen; columns gas volume, hot
// metal, carbon gasified outside the tuyeres, water formed, right-hand side) for probe point p
// with the current direct_reduction_factor and reduction_index[p].
void FillPointBalance(std::size_t p);

}  // namespace cz

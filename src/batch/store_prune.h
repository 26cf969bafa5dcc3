#pragma once
// --store-prune: the results store's upkeep before a batch (or alone): the runs of other
// program versions removed, which no run of this program takes, and their room given back.

#include "batch/options.h"

namespace cz {

// Prunes the store of the options and says on standard error how many runs and bytes went.
// Returns 0, or the exit status of a store that could not be pruned: 3 with --store-required,
// else 2.
int PruneStore(const BatchOptions& options);

}  // namespace cz

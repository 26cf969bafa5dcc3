#pragma once
// cohesive-zone-batch --compare A B: both files run, then their figures side by side.

#include "batch/options.h"

namespace cz {

// Runs options.files[0] (A) and options.files[1] (B) and writes the comparison: as text on
// standard output, or as JSON to --json PATH. Returns the exit code of running both files
// (the worse of the two; 2 when the output cannot be written).
int RunComparison(const BatchOptions& options);

}  // namespace cz

#pragma once
// cohesive-zone-batch --charging PROGRAMME FILE: the probe data file runs, then the charging
// programme is simulated on its charge and set beside the run's rings and the probes.

#include "batch/options.h"

namespace cz {

// The per-ring table as text on standard output, or JSON to --json PATH, and the section
// picture to --picture PATH. A programme that cannot be read is reported before anything runs
// or is written. Returns the exit code: the run's, or 2 when the programme, the simulation or
// an output fails.
int RunChargingCommand(const BatchOptions& options);

}  // namespace cz

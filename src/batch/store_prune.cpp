#include "batch/store_prune.h"

#include <string>

#include "batch/standard_streams.h"
#include "store/results_store.h"

namespace cz {

int PruneStore(const BatchOptions& options) {
  ResultsStore store(*options.store_path);
  const std::optional<ResultsStore::PruneReport> report = store.Prune(CZ_VERSION);
  if (!report) {
    const std::string why = store.problem().empty()
                                ? "results store " + store.path() + ": cannot be pruned"
                                : store.problem();
    PrintMessage("cohesive-zone-batch: " + why + "\n");
    return options.store_required ? 3 : 2;
  }
  const long long freed = report->bytes_before - report->bytes_after;
  PrintMessage("cohesive-zone-batch: results store " + store.path() + ": removed " +
               std::to_string(report->runs_removed) + " runs of other program versions than " +
               CZ_VERSION + "; " + std::to_string(freed) + " bytes freed (" +
               std::to_string(report->bytes_before) + " before, " +
               std::to_string(report->bytes_after) + " after)\n");
  return 0;
}

}  // namespace cz

#pragma once
// The files of one run in the output folder: NAME.txt, NAME.json and NAME.png.

#include <string>

#include "batch/output_plan.h"
#include "run/file_run.h"

namespace cz {

// Writes the run's files: the document always; after a run (not a check), the results text when
// the run completed, and, with `pictures`, the picture when there is one. A run that leaves no
// results text (or picture) removes the stale one of an earlier batch, so that the folder never
// shows results the data no longer give. Returns the failure texts ("PATH: reason" lines),
// empty when all went well.
std::string WriteFolderOutputs(const FileRun& run, const FolderOutputs& paths, bool check_only,
                               bool pictures);

}  // namespace cz

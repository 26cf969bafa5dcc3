#pragma once
// The files of one run in the output folder: NAME.txt, NAME.json and NAME.png.

#include <optional>
#include <string>
#include <vector>

#include "batch/output_plan.h"
#include "run/file_run.h"

namespace cz {

// One file of a run in the output folder, with the bytes it gets.
struct FolderFile {
  std::string path;
  std::optional<std::string> bytes;  // nothing: a stale file of an earlier batch is removed
  std::string failure;               // "PATH: reason" known before writing: nothing is written
};

// The run's files, in the order they are written: the document always; after a run (not a
// check), the results text when the run completed, and, with `pictures`, the picture when there
// is one. A run that leaves no results text (or picture) removes the stale one of an earlier
// batch, so that the folder never shows results the data no longer give. The bytes are copies:
// the run may go while its files are written.
std::vector<FolderFile> FolderFilesOf(const FileRun& run, const FolderOutputs& paths,
                                      bool check_only, bool pictures);

// Writes (or removes) the files in turn, each whole or not at all; a failure of one does not
// stop the next. Returns the failure texts ("PATH: reason" lines), empty when all went well.
std::string WriteFolderFiles(const std::vector<FolderFile>& files);

}  // namespace cz

#include "batch/folder_outputs.h"

#include "batch/output_folder.h"
#include "batch/run_texts.h"
#include "export/whole_file.h"

namespace cz {
namespace {

// Writes `bytes` to `path`, or removes a stale file there when there is nothing to write.
void Replace(const std::string& path, bool present, const std::string& bytes) {
  if (present) {
    WriteFileAtomically(path, bytes);
  } else {
    RemoveStaleOutput(path);
  }
}

}  // namespace

std::string WriteFolderOutputs(const FileRun& run, const FolderOutputs& paths, bool check_only,
                               bool pictures) {
  std::string failures;
  const auto attempt = [&failures](auto&& write) {
    try {
      write();
    } catch (const OutputError& error) {
      failures += std::string(error.what()) + "\n";
    }
  };
  attempt([&] { WriteFileAtomically(paths.document, run.document); });
  if (check_only) return failures;
  attempt([&] { Replace(paths.results_text, run.completed, ResultsText(run.report)); });
  if (pictures) {
    attempt([&] {
      const std::string& png = run.picture.png;
      if (run.picture.drawn && png.empty()) {
        throw OutputError(CannotWriteLine(paths.picture, "the picture cannot be encoded as PNG"));
      }
      Replace(paths.picture, !png.empty(), png);
    });
  }
  return failures;
}

}  // namespace cz

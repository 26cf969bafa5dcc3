#include "batch/folder_outputs.h"

#include "batch/output_folder.h"
#include "batch/run_texts.h"
#include "export/whole_file.h"

namespace cz {

std::vector<FolderFile> FolderFilesOf(const FileRun& run, const FolderOutputs& paths,
                                      bool check_only, bool pictures) {
  std::vector<FolderFile> files;
  files.push_back(FolderFile{paths.document, run.document, {}});
  if (check_only) return files;
  files.push_back(FolderFile{paths.results_text,
                             run.completed ? std::optional(ResultsText(run.report)) : std::nullopt,
                             {}});
  if (pictures) {
    const std::string& png = run.picture.png;
    if (run.picture.drawn && png.empty()) {
      files.push_back(
          FolderFile{paths.picture,
                     {},
                     CannotWriteLine(paths.picture, "the picture cannot be encoded as PNG")});
    } else {
      files.push_back(
          FolderFile{paths.picture, png.empty() ? std::nullopt : std::optional(png), {}});
    }
  }
  return files;
}

std::string WriteFolderFiles(const std::vector<FolderFile>& files) {
  std::string failures;
  for (const FolderFile& file : files) {
    try {
      if (!file.failure.empty()) throw OutputError(file.failure);
      if (file.bytes) {
        WriteFileAtomically(file.path, *file.bytes);
      } else {
        RemoveStaleOutput(file.path);
      }
    } catch (const OutputError& error) {
      failures += std::string(error.what()) + "\n";
    }
  }
  return failures;
}

}  // namespace cz

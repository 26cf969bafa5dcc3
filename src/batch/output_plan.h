#pragma once
// Where a batch writes, decided and checked before any file runs: an output never replaces an
// input file (under whatever name or link it is reached), no two outputs share a path, and two
// inputs with the same name never meet in the output folder.

#include <stdexcept>
#include <string>
#include <vector>

#include "batch/options.h"

namespace cz {

// The outputs of one input file in the output folder.
struct FolderOutputs {
  std::string results_text;  // DIR/NAME.txt
  std::string document;      // DIR/NAME.json
  std::string picture;       // DIR/NAME.png
};

struct OutputPlan {
  std::vector<FolderOutputs> folder_outputs;  // one per input file when --out-dir is given
};

// A batch that must not start; what() says why.
class OutputPlanError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// NAME of an input file: its file name without the last extension ("2023-11-05" for
// "data/2023-11-05.pzd"); empty when the path names no file.
std::string OutputNameOf(const std::string& input_path);

// Plans and checks the outputs of the options. Throws OutputPlanError.
OutputPlan PlanOutputs(const BatchOptions& options);

}  // namespace cz

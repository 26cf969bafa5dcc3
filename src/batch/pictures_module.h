#pragma once
// The pictures module of the command line, loaded on first need. It is looked for only where
// the program is installed beside it, ../lib/cohesive-zone/modules/libcz-batch-pictures.so from
// the folder of the running program (/proc/self/exe, links resolved), as `cmake --install` and
// the package lay it out and the build tree has it too; never in the current folder or a path
// taken from the environment.

#include <stdexcept>
#include <string>

#include "batch/batch_pictures.h"

namespace cz {

// The module's file name and its place relative to the program's folder.
inline constexpr const char* kPicturesModuleName = "libcz-batch-pictures.so";
inline constexpr const char* kPicturesModuleFolder = "../lib/cohesive-zone/modules";

// The module could not be loaded; what() names it and says why (dlerror's text):
// "cannot load the pictures module PATH: why".
class PicturesUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The module's path for the running program; empty when the program's own path is unknown.
std::string PicturesModulePath();

// The module's object, loading the module on the first call (once, whichever thread calls
// first). Throws PicturesUnavailable, on every call, when it cannot be loaded.
BatchPictures& Pictures();

}  // namespace cz

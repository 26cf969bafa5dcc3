#include "batch/pictures_module.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

#include <string>

namespace cz {
namespace {

// The folder of the running program, links resolved; empty when it cannot be told.
std::string ProgramFolder() {
  char* resolved = ::realpath("/proc/self/exe", nullptr);
  if (resolved == nullptr) return "";
  std::string path(resolved);
  ::free(resolved);
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

// The module once loaded, or why it could not be.
struct LoadedModule {
  BatchPictures* pictures = nullptr;
  std::string error;
};

LoadedModule Load() {
  const std::string path = PicturesModulePath();
  const std::string cannot = "cannot load the pictures module ";
  if (path.empty()) {
    return {nullptr, cannot + kPicturesModuleName + ": the program's own path is unknown"};
  }
  // The module's own symbols are bound as it loads (it is linked with -z now), so that a module
  // that does not fit the program fails here and not halfway through a run; the Qt libraries it
  // brings bind theirs lazily, as a program linked with them would (binding them all at once
  // costs a picture run some 4 %). Local, so that nothing it brings is seen by later loads.
  void* handle = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = ::dlerror();
    return {nullptr, cannot + path + ": " + (why != nullptr ? why : "unknown failure")};
  }
  using Factory = BatchPictures* (*)();
  const auto factory = reinterpret_cast<Factory>(::dlsym(handle, kBatchPicturesFactory));
  if (factory == nullptr) {
    const char* why = ::dlerror();
    return {nullptr, cannot + path + ": " + (why != nullptr ? why : "no factory")};
  }
  return {factory(), ""};  // the module stays loaded until the program ends
}

}  // namespace

std::string PicturesModulePath() {
  const std::string folder = ProgramFolder();
  if (folder.empty()) return "";
  return folder + "/" + kPicturesModuleFolder + "/" + kPicturesModuleName;
}

BatchPictures& Pictures() {
  static const LoadedModule loaded = Load();  // thread-safe, once
  if (loaded.pictures == nullptr) throw PicturesUnavailable(loaded.error);
  return *loaded.pictures;
}

}  // namespace cz

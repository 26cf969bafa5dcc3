#pragma once
// Where the tests find the bundled samples and their own data files.

#include <string>

namespace cz::testing {

inline std::string SamplePath(const std::string& name) {
  return std::string(CZ_SOURCE_DIR) + "/samples/" + name;
}

inline std::string TestDataPath(const std::string& relative) {
  return std::string(CZ_SOURCE_DIR) + "/tests/" + relative;
}

}  // namespace cz::testing

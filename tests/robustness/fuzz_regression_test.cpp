// Every input that once made a fuzz target fail (tests/robustness/regressions/), every seed of
// the fuzz corpora (fuzz/seeds/) and the bundled samples, replayed through the same checks as
// the fuzz targets: the reader must end in a read or its own input/output error; a whole run in
// one of the outcomes the tool knows.

#include <gtest/gtest.h>
#include <QGuiApplication>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../../fuzz/outcome_checks.h"
#include "support/qt_environment.h"

namespace cz::testing {
namespace {

namespace fs = std::filesystem;

// The drawing's text needs a QGuiApplication, made once for the test program.
[[maybe_unused]] const auto* const kGuiEnvironment =
    AddQtApplication<QGuiApplication>("robustness_tests");

// The files of the given folders (under the source tree), sorted; of the samples folder, the
// probe data files only.
std::vector<std::string> FilesIn(const std::vector<std::string>& folders) {
  std::vector<std::string> files;
  for (const std::string& folder : folders) {
    const fs::path path = fs::path(CZ_SOURCE_DIR) / folder;
    if (!fs::is_directory(path)) continue;
    for (const auto& entry : fs::directory_iterator(path)) {
      if (!entry.is_regular_file()) continue;
      if (folder == "samples" && entry.path().extension() != ".pzd") continue;
      files.push_back(entry.path().string());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string TestNameOf(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = std::to_string(info.index) + "_" + fs::path(info.param).filename().string();
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

class ReaderRegression : public ::testing::TestWithParam<std::string> {};

TEST_P(ReaderRegression, EndsInAReadOrAnInputOutputError) {
  const fuzzing::Checked checked = fuzzing::CheckRead(GetParam());
  EXPECT_EQ(checked.fault, "") << checked.outcome;
}

INSTANTIATE_TEST_SUITE_P(Inputs, ReaderRegression,
                         ::testing::ValuesIn(FilesIn({"tests/robustness/regressions/data_file",
                                                      "fuzz/seeds/data_file_fuzz"})),
                         TestNameOf);

class WholeRunRegression : public ::testing::TestWithParam<std::string> {};

TEST_P(WholeRunRegression, EndsInAnOutcomeTheToolKnows) {
  const fuzzing::Checked checked = fuzzing::CheckWholeRun(GetParam(), QSize(160, 130));
  EXPECT_EQ(checked.fault, "") << checked.outcome;
}

INSTANTIATE_TEST_SUITE_P(Inputs, WholeRunRegression,
                         ::testing::ValuesIn(FilesIn({"tests/robustness/regressions/whole_run",
                                                      "fuzz/seeds/whole_run_fuzz", "samples"})),
                         TestNameOf);

}  // namespace
}  // namespace cz::testing

// The run document written straight as text is, byte for byte, what the JSON library writes of
// the document built as a tree: for the runs of the samples and the fuzz seeds, and for states
// holding the numbers and texts that are hardest to write (not finite, signed zero, the
// smallest and largest doubles, Polish and broken UTF-8 texts, control characters).

#include "run/document_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "run/diagnosis_json.h"
#include "run/file_run.h"
#include "run/state_json.h"

namespace cz {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

struct DocumentParts {
  CalcState state;
  std::vector<std::string> warnings;
  std::optional<std::string> error;
  int exit_code = 0;
  std::vector<int> points;
  Json diagnosis;
};

// The library's text of the document: the tree of the state and its dump.
std::string LibraryText(const DocumentParts& p) {
  Json document = RunDocument(StateJson(p.state), p.warnings, p.error, p.exit_code, p.points);
  document["diagnosis"] = p.diagnosis;
  return JsonText(document);
}

std::string DirectText(const DocumentParts& p) {
  return RunDocumentText(p.state, p.warnings, p.error, p.exit_code, p.points, p.diagnosis);
}

// The probe files of the samples and of the fuzz corpora, sorted.
std::vector<std::string> ProbeFiles() {
  std::vector<std::string> files;
  for (const char* folder : {"samples", "fuzz/seeds/whole_run_fuzz", "fuzz/seeds/data_file_fuzz"}) {
    for (const auto& entry : fs::directory_iterator(fs::path(CZ_SOURCE_DIR) / folder)) {
      if (!entry.is_regular_file()) continue;
      const std::string extension = entry.path().extension().string();
      if (std::string(folder) == "samples" && extension != ".pzd") continue;
      files.push_back(entry.path().string());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

DocumentParts PartsOfRun(const std::string& path, bool check_only) {
  FileRunSettings settings;
  settings.check_only = check_only;
  settings.keep_document = true;
  settings.keep_state = true;
  const FileRun run = RunProbeFile(path, settings);
  DocumentParts parts;
  if (run.final_state) parts.state = *run.final_state;
  for (const ShownWarning& warning : run.warnings) {
    parts.warnings.push_back(warning.text);
    parts.points.push_back(warning.point);
  }
  if (!run.error.empty()) parts.error = run.error;
  parts.exit_code = run.exit_code();
  if (run.diagnosis) parts.diagnosis = DiagnosisJson(*run.diagnosis);
  EXPECT_EQ(run.document, LibraryText(parts)) << path;
  return parts;
}

TEST(DocumentTextTest, RunsOfTheSamplesAndSeedsAreTheLibrarysBytes) {
  const std::vector<std::string> files = ProbeFiles();
  ASSERT_GT(files.size(), 20u);
  for (const std::string& path : files) {
    for (const bool check_only : {false, true}) {
      SCOPED_TRACE(path + (check_only ? " (check)" : ""));
      const DocumentParts parts = PartsOfRun(path, check_only);
      EXPECT_EQ(DirectText(parts), LibraryText(parts));
    }
  }
}

// Sets every real number of the state (single, array and matrix elements) by `make`.
template <class Make>
void SetEveryReal(CalcState& s, Make&& make) {
  VisitFields(s, [&make](const char*, auto& field) {
    using Field = std::decay_t<decltype(field)>;
    if constexpr (std::is_same_v<Field, double>) {
      field = make();
    } else if constexpr (kIsArray1<Field>) {
      for (auto& element : field) {
        if constexpr (std::is_same_v<std::decay_t<decltype(element)>, double>) {
          element = make();
        } else if constexpr (kIsArray1<std::decay_t<decltype(element)>>) {
          for (auto& value : element) {
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, double>) value = make();
          }
        }
      }
    }
  });
}

TEST(DocumentTextTest, HardNumbersAndTextsAreTheLibrarysBytes) {
  const DocumentParts sample =
      PartsOfRun(std::string(CZ_SOURCE_DIR) + "/samples/2023-11-05.pzd", false);
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    std::function<void(DocumentParts&)> change;
  };
  const std::vector<Case> cases = {
      {"the sample as it ran", [](DocumentParts&) {}},
      {"a fresh state, no diagnosis",
       [](DocumentParts& p) {
         p.state = CalcState{};
         p.diagnosis = nullptr;
       }},
      {"not finite numbers",
       [&](DocumentParts& p) {
         p.state.data_lines[1] = kNaN;
         p.state.data_lines[2] = kInf;
         p.state.data_lines[3] = -kInf;
         p.state.point_carbon[8] = -kNaN;
       }},
      {"signed zeros and whole numbers",
       [](DocumentParts& p) {
         p.state.data_lines[1] = -0.0;
         p.state.data_lines[2] = 0.0;
         p.state.data_lines[3] = 1e15;
         p.state.data_lines[4] = -123456789.0;
         p.state.data_lines[5] = 9007199254740993.0;
       }},
      {"extreme doubles",
       [](DocumentParts& p) {
         p.state.data_lines[1] = std::numeric_limits<double>::max();
         p.state.data_lines[2] = std::numeric_limits<double>::lowest();
         p.state.data_lines[3] = std::numeric_limits<double>::min();
         p.state.data_lines[4] = std::numeric_limits<double>::denorm_min();
         p.state.data_lines[5] = 1e21;
         p.state.data_lines[6] = 1e-7;
         p.state.data_lines[7] = 0.1 + 0.2;
         p.state.data_lines[8] = 1e-5;
         p.state.data_lines[9] = 123456789012345680000.0;
         p.state.data_lines[10] = 5e-324 * 3;
       }},
      {"whole-number extremes",
       [](DocumentParts& p) {
         p.state.coke_window_count = std::numeric_limits<std::int32_t>::min();
         p.state.lin_n = std::numeric_limits<std::int32_t>::max();
       }},
      {"Polish texts",
       [](DocumentParts& p) {
         p.state.data_file_name = "/dane/wielki piec/żółć-ŚĆŹ ąę.pzd";
         p.warnings = {"Uwaga! Temperatura gazu w punkcie 3 poza zakresem – sprawdź sondę."};
         p.points = {3};
         p.error = "Błąd: plik niekompletny (łączna liczba wierszy 120)";
         p.exit_code = 2;
       }},
      {"bytes that are no UTF-8 and control characters",
       [](DocumentParts& p) {
         p.state.data_file_name = std::string("/data/\xff\xfe-\xc5-\x01\t\n\"\\\x7f/x.pzd");
         p.warnings = {std::string("\xe2\x82"), ""};
         p.points = {0};
       }},
      {"an empty file name", [](DocumentParts& p) { p.state.data_file_name.clear(); }},
      {"data dates with and without a calendar date",
       [](DocumentParts& p) { p.state.data_date = 0; }},
      {"a data date that is not finite", [&](DocumentParts& p) { p.state.data_date = kNaN; }},
      {"a data date out of any calendar", [](DocumentParts& p) { p.state.data_date = 1e300; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DocumentParts parts = sample;
    c.change(parts);
    EXPECT_EQ(DirectText(parts), LibraryText(parts));
  }
}

TEST(DocumentTextTest, RandomBitPatternsAreTheLibrarysBytes) {
  // Every real of the state drawn from all 2^64 bit patterns (NaNs, infinities and denormals
  // among them), then from the range of a furnace's figures.
  const DocumentParts sample =
      PartsOfRun(std::string(CZ_SOURCE_DIR) + "/samples/2024-03-11.pzd", false);
  std::mt19937_64 random(20231105);
  std::uniform_real_distribution<double> figures(-3000.0, 250000.0);
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    DocumentParts parts = sample;
    if (round % 2 == 0) {
      SetEveryReal(parts.state, [&] { return std::bit_cast<double>(random()); });
    } else {
      SetEveryReal(parts.state, [&] { return figures(random); });
    }
    EXPECT_EQ(DirectText(parts), LibraryText(parts));
  }
}

}  // namespace
}  // namespace cz

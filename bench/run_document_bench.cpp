// What the output folder adds to each run, beside the calculation: the run's JSON document
// (the state's tree built and dumped by the JSON library, against the text written straight
// from the state) and the writing of the run's two files, each synced to disk before it takes
// its name.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "batch/folder_outputs.h"
#include "run/diagnosis_json.h"
#include "run/document_text.h"
#include "run/file_run.h"
#include "run/state_json.h"

namespace {

namespace fs = std::filesystem;

const std::string kSample = CZ_SOURCE_DIR "/samples/2024-03-04.pzd";

// The sample's run with its report, document and final state kept.
const cz::FileRun& SampleRun() {
  static const cz::FileRun run = [] {
    cz::FileRunSettings settings;
    settings.keep_report = true;
    settings.keep_document = true;
    settings.keep_state = true;
    return cz::RunProbeFile(kSample, settings);
  }();
  return run;
}

void BM_DocumentThroughTheTree(benchmark::State& bench) {
  const cz::FileRun& run = SampleRun();
  for (auto _ : bench) {
    nlohmann::ordered_json document =
        cz::RunDocument(cz::StateJson(*run.final_state), {}, std::nullopt, run.exit_code());
    document["diagnosis"] = cz::DiagnosisJson(*run.diagnosis);
    const std::string text = cz::JsonText(document);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_DocumentThroughTheTree)->Unit(benchmark::kMicrosecond);

void BM_DocumentStraightAsText(benchmark::State& bench) {
  const cz::FileRun& run = SampleRun();
  for (auto _ : bench) {
    const std::string text = cz::RunDocumentText(
        *run.final_state, {}, std::nullopt, run.exit_code(), {}, cz::DiagnosisJson(*run.diagnosis));
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_DocumentStraightAsText)->Unit(benchmark::kMicrosecond);

// The run's NAME.json and NAME.txt written whole into a folder under the temporary folder,
// replacing those of the iteration before.
void BM_FolderFilesOfARun(benchmark::State& bench) {
  const fs::path folder = fs::temp_directory_path() / "cz-run-document-bench";
  fs::create_directories(folder);
  const cz::FolderOutputs paths{(folder / "run.txt").string(), (folder / "run.json").string(),
                                (folder / "run.png").string()};
  const std::vector<cz::FolderFile> files = cz::FolderFilesOf(SampleRun(), paths, false, false);
  for (auto _ : bench) {
    const std::string failures = cz::WriteFolderFiles(files);
    if (!failures.empty()) {
      bench.SkipWithError(failures.c_str());
      break;
    }
  }
  fs::remove_all(folder);
}
BENCHMARK(BM_FolderFilesOfARun)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

#pragma once
// The furnace year of the benchmarks and a full results store of it, made once and kept in the
// temporary folder (TMPDIR) for later runs.
//
// The archive is scripts/generate-archive's furnace year (8 760 hourly files). Its store holds
// the real run of the sample under each file's key, with its whole JSON document and its
// results text titled for the file, the figures varied by file: what a store of real runs
// holds, without the minutes of computing the year first.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/data_file.h"
#include "platform/number_format.h"
#include "run/file_run.h"
#include "store/results_store.h"

namespace cz::bench {

// The furnace year in a folder of its own, generated once and kept.
inline std::string FurnaceYear() {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "cz-archive-bench-furnace-year-8760";
  if (!std::filesystem::exists(folder / "archive-08760.pzd")) {
    const std::string command = std::string(CZ_SOURCE_DIR) + "/scripts/generate-archive '" +
                                folder.string() + "' --recipe furnace-year --files 8760";
    if (std::system(command.c_str()) != 0) return "";
  }
  return folder.string();
}

// A store with a run, its document, its brief and its results text for every file, made once
// and kept.
inline std::string StoreWithTexts(const std::vector<std::string>& files,
                                  const NumberFormat& format) {
  // Named with its schema, so that a store of an earlier program is never taken for one.
  const std::string path =
      (std::filesystem::temp_directory_path() / ("cz-store-reopen-bench-furnace-year-schema" +
                                                 std::to_string(kStoreSchemaVersion) + ".sqlite"))
          .string();
  {
    ResultsStore store(path);
    if (store.RunCount() == static_cast<long long>(files.size())) return path;
  }
  std::filesystem::remove(path);
  FileRunSettings settings;
  settings.keep_document = true;
  settings.keep_report = true;
  settings.number_format = format;
  const FileRun sample = RunProbeFile(CZ_SOURCE_DIR "/samples/2023-11-05.pzd", settings);
  ResultsStore store(path);
  for (std::size_t i = 0; i < files.size(); ++i) {
    FileRun run = sample;
    run.path = files[i];
    run.report.at(1) = ProbeFileTitle(files[i]);  // the title line names the file
    run.data_date += static_cast<double>(i) / 24.0;
    run.headline.zone_top += static_cast<double>(i % 37) * 0.1;
    run.headline.coke_window_count = static_cast<int>(i % 13) - 1;  // flat zones too
    store.Save(*RunKeyOfFile(files[i]), run, format);
  }
  return path;
}

}  // namespace cz::bench

#include "batch/compare_command.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "batch/run_texts.h"
#include "batch/standard_streams.h"
#include "export/whole_file.h"
#include "platform/iso_date_time.h"
#include "report/ring_comparison.h"
#include "run/comparison_json.h"
#include "run/file_run.h"
#include "run/state_json.h"

namespace cz {
namespace {

FileRunSettings ComparisonSettings(const BatchOptions& o) {
  FileRunSettings settings;
  settings.number_format = o.number_format;
  settings.keep_state = true;
  return settings;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The file with its data date, as the table names a run.
std::string NameOf(const FileRun& run) {
  const std::string date = FormatIsoDateTime(run.data_date);
  return date.empty() ? run.path : run.path + " (" + date + ")";
}

// Writes the table; false when the output could not be written.
bool WriteTable(const BatchOptions& o, const FileRun& a, const FileRun& b) {
  const std::vector<ComparisonRow> rows = CompareRuns(*a.final_state, *b.final_state);
  if (!o.json_path) {
    PrintResults(Lines(ComparisonText(rows, NameOf(a), NameOf(b))));
    return true;
  }
  const std::string json = JsonText(ComparisonJson(a, b, rows));
  if (*o.json_path == kStandardOutputPath) {
    PrintResults(json);
    return true;
  }
  try {
    WriteFileAtomically(*o.json_path, json);
    return true;
  } catch (const OutputError& error) {
    PrintMessage(std::string("cohesive-zone-batch: ") + error.what() + "\n");
    return false;
  }
}

}  // namespace

int RunComparison(const BatchOptions& options) {
  const FileRunSettings settings = ComparisonSettings(options);
  const FileRun a = RunProbeFile(options.files[0], settings);
  const FileRun b = RunProbeFile(options.files[1], settings);
  PrintMessage(MessageLines(a) + MessageLines(b));
  int exit_code = std::max(a.exit_code(), b.exit_code());
  if (a.completed && b.completed && !WriteTable(options, a, b)) exit_code = 2;
  std::fflush(stdout);
  if (std::ferror(stdout)) {
    PrintMessage("cohesive-zone-batch: cannot write the standard output\n");
    exit_code = 2;
  }
  return exit_code;
}

}  // namespace cz

#include "batch/command_line.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "archive/parallel_runner.h"
#include "batch/archive_outputs.h"
#include "batch/charging_command.h"
#include "batch/compare_command.h"
#include "batch/diagnosis_history.h"
#include "batch/folder_outputs.h"
#include "batch/folder_writer.h"
#include "batch/options.h"
#include "batch/output_folder.h"
#include "batch/output_plan.h"
#include "batch/pictures_module.h"
#include "batch/progress_meter.h"
#include "batch/run_texts.h"
#include "batch/standard_streams.h"
#include "batch/store_prune.h"
#include "diagnosis/diagnosis_text.h"
#include "export/summary_csv.h"
#include "run/diagnosis_json.h"
#include "run/file_run.h"
#include "run/state_json.h"
#include "zone/ring_parallelism.h"
#include "zone/search_handovers.h"
#include "zone/search_mode.h"

namespace cz {
namespace {

constexpr const char* kProgramName = "cohesive-zone-batch";

// The exit status of a batch whose results store failed, with --store-required.
constexpr int kStoreFailedExitCode = 3;

void SayError(const std::string& text) {
  PrintMessage(std::string(kProgramName) + ": " + text + "\n");
}

unsigned DefaultJobs() {
  const unsigned processors = std::thread::hardware_concurrency();
  return std::clamp(processors, 1u, static_cast<unsigned>(kMaxJobs));
}

// Pictures held by the workers at once stay within this many bytes: a worker holds two (the
// first picture of its run and the one being drawn), 4 bytes a pixel.
constexpr double kPictureMemoryBudget = 4.0 * 1024 * 1024 * 1024;

// The workers of the batch: as asked, but no more than there are files, and fewer where very
// large pictures would otherwise not fit in memory together.
unsigned WorkersFor(const BatchOptions& o) {
  const double picture_bytes = 2.0 * 4.0 * o.picture_size.width * o.picture_size.height;
  const double fitting = std::max(1.0, std::floor(kPictureMemoryBudget / picture_bytes));
  const std::size_t files = std::max<std::size_t>(1, o.files.size());
  return static_cast<unsigned>(
      std::min({static_cast<double>(o.jobs), fitting, static_cast<double>(files)}));
}

// Writes a text output: to standard output for "-", else whole or not at all.
void WriteOutput(const std::string& path, const std::string& bytes) {
  if (path == kStandardOutputPath) {
    PrintResults(bytes);
  } else {
    WriteFileAtomically(path, bytes);
  }
}

// The runs whose folder files may wait for a writing thread at once, per thread: a few, so that
// a worker seldom waits for the disk and the bytes waiting stay small (some 50 kB a run without
// pictures).
constexpr std::size_t kWritesQueuedPerWriter = 4;

// One file of the batch, as a worker leaves it.
struct Job {
  FileRun run;
  // Lines "PATH: reason" of the output folder's files, once the writing threads wrote them.
  std::future<std::string> output_failures;
  std::optional<RunBytes> store_bytes;  // what the store keeps of a new run, made on the worker
};

FileRunSettings SettingsOf(const BatchOptions& o) {
  FileRunSettings settings;
  settings.check_only = o.check_only;
  settings.number_format = o.number_format;
  settings.picture_size = RunPictureSize{o.picture_size.width, o.picture_size.height};
  // The store keeps the results text of every run it keeps.
  settings.keep_report =
      o.ResultsOnStandardOutput() || o.out_dir.has_value() || o.store_path.has_value();
  settings.keep_picture = o.picture_path.has_value() || o.pictures;
  if (settings.keep_picture && !o.check_only) settings.picture_maker = &Pictures().PictureMaker();
  settings.annotate_picture = o.annotate;
  settings.keep_document =
      o.json_path.has_value() || o.out_dir.has_value() || o.store_path.has_value();
  settings.keep_digest = o.store_path.has_value();
  return settings;
}

// The batch after the plan: runs the files and writes what comes of them, file by file in the
// order given.
class Batch {
 public:
  Batch(const BatchOptions& options, OutputPlan plan)
      : options_(options),
        plan_(std::move(plan)),
        settings_(SettingsOf(options)),
        progress_(options.files.size(), options.show_progress ? stderr : nullptr),
        archive_(options) {
    if (options.out_dir) {
      const unsigned writers = WorkersFor(options);
      writer_ = std::make_unique<FolderWriter>(writers, kWritesQueuedPerWriter * writers);
    }
    if (options.diagnosis || options.json_path || options.out_dir) {
      for (auto& [date, diagnosis] : archive_.StoredDiagnoses()) {
        stored_history_.Add(date, diagnosis);
      }
    }
    history_ = stored_history_;
  }

  int Run() {
    RunInInputOrder<Job>(
        options_.files.size(), WorkersFor(options_), [this](std::size_t i) { return RunJob(i); },
        [this](std::size_t i, Job&& job) { Deliver(i, job); });
    progress_.Finish();
    WriteDiagnoses();
    WriteSummary();
    WriteTrend();
    std::fflush(stdout);
    if (std::ferror(stdout)) {
      SayError("cannot write the standard output");
      Worsen(2);
    }
    if (options_.store_required && archive_.StoreFailed()) Worsen(kStoreFailedExitCode);
    return exit_code_;
  }

 private:
  // On a worker: the run and the files of the output folder.
  Job RunJob(std::size_t i) {
    // A stored run is handed over, not copied: each file runs once.
    if (std::optional<FileRun> stored = archive_.HandOverStoredRun(i))
      return Job{std::move(*stored), {}, {}};
    Job job{RunProbeFile(options_.files[i], settings_), {}, {}};
    // The folder's JSON is written here, before the other files of the call have run: its
    // diagnosis is held against the store's runs only.
    if (!stored_history_.empty()) stored_history_.AttachToComputed(job.run);
    if (options_.out_dir) {
      job.output_failures = writer_->Submit(
          [files = FolderFilesOf(job.run, plan_.folder_outputs[i], options_.check_only,
                                 options_.pictures)] { return WriteFolderFiles(files); });
    }
    // The store's compression here, on the worker, rather than on the calling thread, where
    // it would hold up every file after it.
    job.store_bytes = archive_.BytesToKeep(job.run);
    // Only what a later output needs stays in memory while the file waits for its turn.
    if (!options_.ResultsOnStandardOutput() && (!options_.store_path || job.store_bytes)) {
      job.run.report.clear();
    }
    if (!options_.json_path && (!options_.store_path || job.store_bytes)) {
      job.run.document.clear();
    }
    if (!options_.picture_path) job.run.picture = {};
    return job;
  }

  // On the calling thread, in input order.
  void Deliver(std::size_t i, Job& job) {
    const std::string output_failures =
        job.output_failures.valid() ? job.output_failures.get() : std::string();
    archive_.Keep(i, job.run, job.store_bytes);
    history_.Add(job.run);
    FileRun& run = job.run;
    std::string messages = MessageLines(run);
    for (std::size_t start = 0; start < output_failures.size();) {
      const std::size_t end = output_failures.find('\n', start);
      messages += run.path + ": " + output_failures.substr(start, end - start + 1);
      start = end + 1;
    }
    if (!messages.empty()) progress_.Clear();
    PrintMessage(messages);
    Worsen(output_failures.empty() ? run.exit_code() : 2);

    if (options_.diagnosis) {
      FileRun kept;
      kept.path = run.path;
      kept.data_date = run.data_date;
      kept.diagnosis = run.diagnosis;
      diagnosed_.push_back(std::move(kept));
    } else if (options_.ResultsOnStandardOutput() && run.completed) {
      WriteResults(run);
    }
    if (options_.json_path) {
      history_.AttachTo(run);
      SaveOutput(*options_.json_path, run.document);
    }
    if (options_.picture_path) SavePicture(*options_.picture_path, run);
    summary_ += SummaryRow(run, SummaryDialectOf(options_));
    progress_.FileDone();
  }

  void WriteResults(const FileRun& run) { WriteResults(run.path, run.report); }

  void WriteResults(const std::string& path, const std::vector<std::string>& lines) {
    if (options_.files.size() > 1) {
      if (results_written_) PrintResults("\n");
      PrintResults(ResultsHeading(path));
    }
    PrintResults(ResultsText(lines));
    results_written_ = true;
  }

  // The diagnoses once every file has run, so that each is held against all of the call's
  // earlier runs and the store's.
  void WriteDiagnoses() {
    if (!options_.ResultsOnStandardOutput()) return;
    for (FileRun& run : diagnosed_) {
      if (!run.diagnosis) continue;
      history_.AttachTo(run);
      std::vector<std::string> lines = DiagnosisText(*run.diagnosis);
      WriteResults(run.path, lines);
    }
  }

  void SaveOutput(const std::string& path, const std::string& bytes) {
    try {
      WriteOutput(path, bytes);
    } catch (const OutputError& error) {
      progress_.Clear();
      SayError(error.what());
      Worsen(2);
    }
  }

  // The picture of the one file; a run that failed before drawing removes a stale picture.
  void SavePicture(const std::string& path, const FileRun& run) {
    const std::string& png = run.picture.png;
    try {
      if (run.picture.drawn && png.empty()) {
        throw OutputError(CannotWriteLine(path, "the picture cannot be encoded as PNG"));
      }
      if (path == kStandardOutputPath) {
        PrintResults(png);
      } else if (png.empty()) {
        RemoveStaleOutput(path);
      } else {
        WriteFileAtomically(path, png);
      }
    } catch (const OutputError& error) {
      progress_.Clear();
      SayError(error.what());
      Worsen(2);
    }
  }

  void WriteSummary() {
    if (!options_.summary_path) return;
    const SummaryDialect dialect = SummaryDialectOf(options_);
    SaveOutput(*options_.summary_path, dialect.Start() + SummaryHeader(dialect) + summary_);
  }

  void WriteTrend() {
    if (!options_.trend_path) return;
    const std::string error = archive_.WriteTrend(*options_.trend_path, options_.TrendSize());
    if (!error.empty()) {
      SayError(error);
      Worsen(2);
    }
  }

  void Worsen(int exit_code) { exit_code_ = std::max(exit_code_, exit_code); }

  const BatchOptions& options_;
  const OutputPlan plan_;
  const FileRunSettings settings_;
  ProgressMeter progress_;
  ArchiveOutputs archive_;
  DiagnosisHistory stored_history_;  // the store's runs, read by the workers
  DiagnosisHistory history_;         // and the call's, on the calling thread
  std::vector<FileRun> diagnosed_;   // with --diagnosis, the runs in input order, for the end
  std::string summary_;
  bool results_written_ = false;
  int exit_code_ = 0;
  // With an output folder: its files' writing threads, as many as the workers (they mostly
  // wait for the disk). Last, so that it finishes its writes before anything else goes.
  std::unique_ptr<FolderWriter> writer_;
};

// With CZ_SEARCH_STATS set in the environment (a developer's aid when checking the fast
// searches on an archive): how often they handed a search to the literal loop, on standard error.
void ReportSearchCounts() {
  const char* wanted = std::getenv("CZ_SEARCH_STATS");
  if (wanted == nullptr || *wanted == '\0') return;
  PrintMessage(std::string(kProgramName) + ": " + SearchCountsLine(CurrentSearchCounts()) + "\n");
}

// The two runs of --compare, one after the other, each spreading its ring marches.
int RunComparisonOfTwo(const BatchOptions& options) {
  SetRingParallelism(true);
  return RunComparison(options);
}

// The state's schema and the diagnosis's entries.
nlohmann::ordered_json SchemaWithDiagnosis() {
  nlohmann::ordered_json schema = SchemaJson();
  schema["diagnosis"] = DiagnosisSchemaJson();
  return schema;
}

// Whether the call draws anything: a picture of a run or the trend chart.
bool DrawsWithQt(const BatchOptions& o) {
  return !o.check_only && (o.picture_path || o.pictures || o.trend_path);
}

// The run of --charging's one file and the simulation on it; its picture needs the Qt
// application.
int RunChargingSimulation(const BatchOptions& options) {
  SetRingParallelism(true);
  std::unique_ptr<PicturesApplication> application;
  if (options.picture_path) application = Pictures().StartApplication(kProgramName);
  return RunChargingCommand(options);
}

int RunBatch(const BatchOptions& options) {
  OutputPlan plan;
  try {
    plan = PlanOutputs(options);
    if (options.out_dir) CreateOutputFolder(*options.out_dir);
  } catch (const std::runtime_error& error) {  // OutputPlanError, OutputError
    SayError(error.what());
    return 2;
  }
  if (options.store_prune) {
    const int pruned = PruneStore(options);
    if (pruned != 0 || options.files.empty()) return pruned;
  }
  if (options.literal_searches) SetLiteralSearches(true);
  if (options.compare) return RunComparisonOfTwo(options);
  try {
    if (options.charging_path) return RunChargingSimulation(options);
    // Several files keep the processor's cores busy by themselves, one per worker; the marches
    // of one calculation then stay on its own thread. One file may spread them.
    SetRingParallelism(options.files.size() == 1);
    // The pictures' texts and the trend chart need a Qt application, and the pictures module
    // that brings Qt; runs that draw neither (a check, text, JSON, a summary, a store) load
    // neither, and do without Qt's start-up and its font set-up.
    std::unique_ptr<PicturesApplication> application;
    if (DrawsWithQt(options)) application = Pictures().StartApplication(kProgramName);
    const int exit_code = Batch(options, std::move(plan)).Run();
    ReportSearchCounts();
    return exit_code;
  } catch (const PicturesUnavailable& error) {
    SayError(error.what());
    return 2;
  }
}

}  // namespace

int RunCommandLine(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const ParsedCommandLine parsed = ParseCommandLine(arguments, DefaultJobs());
  switch (parsed.action) {
    case ParsedCommandLine::Action::kHelp:
      PrintResults(UsageText());
      return 0;
    case ParsedCommandLine::Action::kVersion:
      PrintResults(std::string(kProgramName) + " " + CZ_VERSION + "\n");
      return 0;
    case ParsedCommandLine::Action::kSchema:
      PrintResults(JsonText(SchemaWithDiagnosis()));
      return 0;
    case ParsedCommandLine::Action::kUsageError:
      SayError(parsed.error);
      PrintMessage(std::string("Try '") + kProgramName + " --help' for more information.\n");
      return 2;
    case ParsedCommandLine::Action::kRun:
      break;
  }
  return RunBatch(parsed.options);
}

}  // namespace cz

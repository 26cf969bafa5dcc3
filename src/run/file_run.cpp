#include "run/file_run.h"

#include <exception>
#include <optional>
#include <string_view>

#include "data/calc_state.h"
#include "data/data_file.h"
#include "platform/errors.h"
#include "platform/floating_point.h"
#include "run/diagnosis_json.h"
#include "run/document_text.h"
#include "run/failure_text.h"
#include "run/run_sequence.h"
#include "run/sha256.h"
#include "run/state_json.h"

namespace cz {
namespace {

constexpr double kMinutesPerDay = 1440.0;

HeadlineResults HeadlineOf(const CalcState& s) {
  HeadlineResults h;
  h.zone_top = s.softening_level[1];
  h.zone_foot = s.melting_level_max;
  h.active_height = s.active_height;
  h.coke_window_count = s.coke_window_count;
  h.window_area_total = s.window_area_total;
  h.reserve_zone_axis = s.reserve_zone_level[1];
  h.reserve_zone_wall = s.reserve_zone_level[8];
  h.flame_temp = s.flame_temp;
  // Plain arithmetic of the table, no stored value of the furnace: no flag is to be raised.
  h.hot_metal_per_day = s.hot_metal_rate * kMinutesPerDay;
  return h;
}

void Fail(FileRun& run, std::string text) {
  run.outcome = Outcome::kError;
  run.error = text.empty() ? "unknown failure" : std::move(text);
}

// The ending of a run that was asked to end the program: impossible probe data end it with
// exit code 1, as the desktop program does.
void Ended(FileRun& run, const BatchView& view, int exit_code) {
  if (exit_code != 1) {
    Fail(run, "the program was ended with exit code " + std::to_string(exit_code));
    return;
  }
  run.outcome = Outcome::kImpossibleProbeData;
  run.error = view.end_text().empty() ? "impossible probe data" : view.end_text();
}

// The SHA-256 of a data file's bytes as the load reads them, so that the store's key is that
// of exactly the bytes computed, even when the file is rewritten while the batch runs.
class DigestOfBytesRead : public FileBytesObserver {
 public:
  void Seen(std::string_view bytes) override { hash_.Add(bytes); }
  void SeenWhole() override { whole_ = true; }
  // The hexadecimal digest; empty unless the file was seen to its end.
  std::string Hex() { return whole_ ? hash_.Hex() : ""; }

 private:
  Sha256 hash_;
  bool whole_ = false;
};

// The load and the run, with the failures turned into the run's outcome.
void LoadAndRun(const std::string& path, FileRun& run, BatchView& view,
                const FileRunSettings& settings, FileBytesObserver* observer) {
  try {
    const LoadedDataFile loaded = LoadProbeDataFile(path, observer);
    view.SetTitle(loaded.title);
    run.loaded = true;
    run.data_date = state().data_date;
    // The window shows this box after the load; here it is the first warning of the run.
    if (loaded.CutShort()) view.ShowWarning(kWarningTitle, CutShortText(loaded.values_read));
    if (settings.check_only) return;
    RunSequence(view);
    run.completed = true;
  } catch (...) {
    const FailureReport failure = DescribeCurrentFailure();
    if (failure.kind == FailureReport::Kind::kProgramEnded) {
      Ended(run, view, failure.exit_code);
    } else {
      Fail(run, failure.text);
    }
  }
}

}  // namespace

const char* OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::kOk:
      return "ok";
    case Outcome::kWarning:
      return "warning";
    case Outcome::kImpossibleProbeData:
      return "impossible probe data";
    case Outcome::kError:
      return "error";
  }
  return "error";
}

int ExitCodeOf(Outcome outcome) {
  switch (outcome) {
    case Outcome::kOk:
    case Outcome::kWarning:
      return 0;
    case Outcome::kImpossibleProbeData:
      return 1;
    case Outcome::kError:
      return 2;
  }
  return 2;
}

FileRun RunProbeFile(const std::string& path, const FileRunSettings& settings) {
  ResetState();
  ClearFloatingPointFlags();
  FileRun run;
  // Messages, headings and the summary name standard input in words, as "-" is no file name.
  run.path = path == kStandardInputPath ? kStandardInputName : path;
  // A picture nobody keeps is not drawn: the run computes what drawing stores without it.
  BatchView view("", settings.number_format,
                 settings.keep_picture && settings.picture_maker != nullptr
                     ? settings.picture_maker->Make(settings.picture_size)
                     : nullptr);
  DigestOfBytesRead digest;
  const bool keyed = settings.keep_digest && path != kStandardInputPath;
  LoadAndRun(path, run, view, settings, keyed ? &digest : nullptr);
  if (keyed) run.digest = digest.Hex();

  run.warnings = view.warnings();
  // A completed run or a check with warnings (a check's can only be the load's).
  if (run.outcome == Outcome::kOk && !run.warnings.empty()) run.outcome = Outcome::kWarning;
  if (run.completed) {
    run.headline = HeadlineOf(state());
    run.diagnosis = Diagnose(state());
    if (settings.keep_report) run.report = std::move(view.report());
  }
  if (settings.keep_picture) {
    run.picture = view.FinishPicture(settings.annotate_picture, run.completed);
  }
  if (settings.keep_state) run.final_state = std::make_shared<const CalcState>(state());
  if (settings.keep_document) {
    std::vector<std::string> texts;
    std::vector<int> points;
    for (const ShownWarning& warning : run.warnings) {
      texts.push_back(warning.text);
      points.push_back(warning.point);
    }
    const std::optional<std::string> error =
        run.error.empty() ? std::nullopt : std::optional<std::string>(run.error);
    run.document = RunDocumentText(state(), texts, error, run.exit_code(), points,
                                   run.diagnosis ? DiagnosisJson(*run.diagnosis) : nullptr);
  }
  ClearFloatingPointFlags();  // the table's arithmetic above leaves nothing for the next file
  return run;
}

}  // namespace cz

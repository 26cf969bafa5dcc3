#pragma once
// One probe data file through the command line: the load, the run of the Run button and what
// came of it. Each call starts from a fresh calculation state of the calling thread, so
// workers running files side by side do not share anything.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/calc_state.h"
#include "data/data_file.h"
#include "diagnosis/diagnosis.h"
#include "platform/number_format.h"
#include "run/batch_view.h"
#include "run/run_pictures.h"

namespace cz {

enum class Outcome { kOk, kWarning, kImpossibleProbeData, kError };

// "ok", "warning", "impossible probe data", "error".
const char* OutcomeName(Outcome outcome);

// The exit code of an outcome: 0, 0, 1, 2.
int ExitCodeOf(Outcome outcome);

struct FileRunSettings {
  bool check_only = false;  // read the file and stop
  NumberFormat number_format;
  RunPictureSize picture_size;
  bool keep_report = false;   // keep the results text
  bool keep_picture = false;  // keep the last picture, drawn by picture_maker
  // What draws the pictures of a run that keeps its picture (the pictures module).
  const RunPictureMaker* picture_maker = nullptr;
  bool annotate_picture = false;  // with the depth scale and the legend drawn over it
  bool keep_document = false;     // keep the JSON document of the run
  bool keep_state = false;        // keep the calculation state as the run left it
  bool keep_digest = false;       // keep the SHA-256 of the bytes read (the store's key)
};

// The values of a finished run that a summary table shows.
struct HeadlineResults {
  double zone_top = 0;           // m, softening_level[1] (capped)
  double zone_foot = 0;          // m, melting_level_max
  double active_height = 0;      // m
  int coke_window_count = 0;     // -1 for none
  double window_area_total = 0;  // m2
  double reserve_zone_axis = 0;  // m, reserve_zone_level[1]
  double reserve_zone_wall = 0;  // m, reserve_zone_level[8]
  double flame_temp = 0;         // degC
  double hot_metal_per_day = 0;  // t/day, hot_metal_rate x 1440 min
};

struct FileRun {
  std::string path;  // as given
  Outcome outcome = Outcome::kOk;
  std::string error;                             // the failure's text as the window would show it
  std::vector<ShownWarning> warnings;            // in order
  bool loaded = false;                           // the file was read
  double data_date = 0;                          // line 302, when loaded
  bool completed = false;                        // the run went to its end (never with --check)
  HeadlineResults headline;                      // when completed
  std::optional<Diagnosis> diagnosis;            // when completed
  std::vector<std::string> report;               // the results text, when completed and kept
  RunPicturePng picture;                         // the last picture shown, when kept
  std::string document;                          // the JSON document, when kept
  std::shared_ptr<const CalcState> final_state;  // the state as the run left it, when kept
  // SHA-256 of the file's bytes as this run read them, 64 lower-case hexadecimal digits, when
  // kept; empty when the file was not read to its end (or is standard input).
  std::string digest;

  int exit_code() const { return ExitCodeOf(outcome); }
  // The file was read and gave a data date (a file cut short before its date line gives none).
  bool dated() const { return loaded && HasDataDate(data_date); }
};

// Loads the file (its title is the window title) and, unless only checking, runs it through a
// BatchView. Never throws for what the file holds: a failure is the run's outcome.
FileRun RunProbeFile(const std::string& path, const FileRunSettings& settings);

}  // namespace cz

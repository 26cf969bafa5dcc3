#pragma once
// The options of cohesive-zone-batch and their parsing.

#include <optional>
#include <string>
#include <vector>

#include "data/data_file.h"
#include "platform/number_format.h"

namespace cz {

// Size in pixels of the pictures; the default is the drawing area of the main window as first
// laid out (a 1316 x 818 window gives 816 x 668).
struct PictureSize {
  int width = 816;
  int height = 668;
};

inline constexpr int kMaxPictureSide = 10000;

// The size of the trend chart when --size is not given.
inline constexpr PictureSize kDefaultTrendSize{1600, 900};
inline constexpr int kMaxJobs = 1024;

// What "-" stands for as the path of --json or --summary (as a probe data file: standard
// input, kStandardInputPath).
inline constexpr const char* kStandardOutputPath = "-";

struct BatchOptions {
  std::vector<std::string> files;            // the probe data files, in the order given
  bool check_only = false;                   // --check: read and stop
  std::optional<std::string> json_path;      // --json PATH (one file)
  std::optional<std::string> picture_path;   // --picture PATH (one file)
  bool pictures = false;                     // --pictures: NAME.png in the output folder
  bool annotate = false;                     // --annotate: scale and legend over the pictures
  PictureSize picture_size;                  // --size WxH
  bool size_given = false;                   // --size was given
  NumberFormat number_format;                // --locale NAME
  std::optional<std::string> out_dir;        // --out-dir DIR
  std::optional<std::string> summary_path;   // --summary PATH
  unsigned jobs = 1;                         // --jobs N
  bool quiet = false;                        // --quiet: no results text on standard output
  bool show_progress = true;                 // false with --no-progress
  bool literal_searches = false;             // --literal-searches: every candidate in order
  bool compare = false;                      // --compare A B: the two runs side by side
  std::optional<std::string> trend_path;     // --trend PATH.svg|.pdf|.png
  std::optional<std::string> store_path;     // --store PATH.sqlite
  bool store_required = false;               // --store-required: a store failure is exit 3
  bool store_prune = false;                  // --store-prune: other versions' runs removed
  bool spreadsheet_summary = false;          // --summary-dialect excel
  bool diagnosis = false;                    // --diagnosis: the diagnosis, not the results text
  std::optional<std::string> charging_path;  // --charging PROGRAMME: simulate it on the file

  // The size of the trend chart: --size, else kDefaultTrendSize.
  PictureSize TrendSize() const { return size_given ? picture_size : kDefaultTrendSize; }

  // Whether the results texts go to standard output.
  bool ResultsOnStandardOutput() const;
};

struct ParsedCommandLine {
  enum class Action { kRun, kHelp, kVersion, kSchema, kUsageError };
  Action action = Action::kRun;
  BatchOptions options;
  std::string error;  // for kUsageError: what is wrong, without the program name
};

// Parses the arguments after the program name. `default_jobs` is the number of workers when
// --jobs is not given.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments,
                                   unsigned default_jobs);

// The --help text (usage_text.cpp).
std::string UsageText();

}  // namespace cz

#include "batch/options.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <optional>
#include <string_view>

#include "batch/picture_path.h"
#include "batch/pictures_module.h"

namespace cz {
namespace {

// Thrown inside the parser for a usage error; caught before ParseCommandLine returns.
struct UsageError {
  std::string text;
};

// A whole positive number no greater than `max`, or nothing.
std::optional<int> PositiveNumber(std::string_view text, int max) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc{} || stop != end || value < 1 || value > max) {
    return std::nullopt;
  }
  return value;
}

PictureSize ParsePictureSize(std::string_view text) {
  const std::size_t x = text.find('x');
  std::optional<int> width;
  std::optional<int> height;
  if (x != std::string_view::npos) {
    width = PositiveNumber(text.substr(0, x), kMaxPictureSide);
    height = PositiveNumber(text.substr(x + 1), kMaxPictureSide);
  }
  if (!width || !height) {
    throw UsageError{"--size expects WIDTHxHEIGHT in pixels, each from 1 to " +
                     std::to_string(kMaxPictureSide) + ", not '" + std::string(text) + "'"};
  }
  return {*width, *height};
}

unsigned ParseJobs(std::string_view text) {
  const std::optional<int> jobs = PositiveNumber(text, kMaxJobs);
  if (!jobs) {
    throw UsageError{"--jobs expects a whole number from 1 to " + std::to_string(kMaxJobs) +
                     ", not '" + std::string(text) + "'"};
  }
  return static_cast<unsigned>(*jobs);
}

NumberFormat ParseLocale(std::string_view text) {
  // Qt's locale data tells the separators: the pictures module brings it.
  std::optional<NumberFormat> format;
  try {
    format = Pictures().NumberFormatOfLocale(text);
  } catch (const PicturesUnavailable& error) {
    throw UsageError{error.what()};
  }
  if (!format) {
    throw UsageError{"unknown locale '" + std::string(text) +
                     "'; give a language and country such as pl_PL, de_DE, en_US, or C"};
  }
  return *format;
}

std::string ParsePath(std::string_view option, std::string_view text) {
  if (text.empty()) throw UsageError{std::string(option) + " expects a path, not an empty text"};
  return std::string(text);
}

// The trend chart's path: its ending chooses the format.
std::string ParseTrendPath(std::string_view text) {
  std::string path = ParsePath("--trend", text);
  if (!NamesPictureFormat(path)) {
    throw UsageError{"--trend expects a path ending in .svg, .pdf or .png, not '" + path + "'"};
  }
  return path;
}

bool ParseSummaryDialect(std::string_view text) {
  if (text == "excel") return true;
  if (text == "plain") return false;
  throw UsageError{"--summary-dialect expects 'plain' or 'excel', not '" + std::string(text) + "'"};
}

// One option: its long name, an optional short name, and what it does with its value (options
// without a value get an empty one).
struct OptionRule {
  std::string_view name;
  std::string_view short_name;
  bool takes_value;
  std::function<void(ParsedCommandLine&, std::string_view)> apply;
};

const std::vector<OptionRule>& Rules() {
  using Parsed = ParsedCommandLine;
  static const std::vector<OptionRule> rules = {
      {"--help", "-h", false,
       [](Parsed& p, std::string_view) { p.action = Parsed::Action::kHelp; }},
      {"--version", "-V", false,
       [](Parsed& p, std::string_view) {
         if (p.action != Parsed::Action::kHelp) p.action = Parsed::Action::kVersion;
       }},
      {"--schema", "", false,
       [](Parsed& p, std::string_view) {
         if (p.action != Parsed::Action::kHelp) p.action = Parsed::Action::kSchema;
       }},
      {"--compare", "", false, [](Parsed& p, std::string_view) { p.options.compare = true; }},
      {"--diagnosis", "", false, [](Parsed& p, std::string_view) { p.options.diagnosis = true; }},
      {"--check", "", false, [](Parsed& p, std::string_view) { p.options.check_only = true; }},
      {"--quiet", "-q", false, [](Parsed& p, std::string_view) { p.options.quiet = true; }},
      {"--pictures", "", false, [](Parsed& p, std::string_view) { p.options.pictures = true; }},
      {"--annotate", "", false, [](Parsed& p, std::string_view) { p.options.annotate = true; }},
      {"--no-progress", "", false,
       [](Parsed& p, std::string_view) { p.options.show_progress = false; }},
      {"--literal-searches", "", false,
       [](Parsed& p, std::string_view) { p.options.literal_searches = true; }},
      {"--json", "", true,
       [](Parsed& p, std::string_view v) { p.options.json_path = ParsePath("--json", v); }},
      {"--picture", "", true,
       [](Parsed& p, std::string_view v) { p.options.picture_path = ParsePath("--picture", v); }},
      {"--out-dir", "", true,
       [](Parsed& p, std::string_view v) { p.options.out_dir = ParsePath("--out-dir", v); }},
      {"--summary", "", true,
       [](Parsed& p, std::string_view v) { p.options.summary_path = ParsePath("--summary", v); }},
      {"--size", "", true,
       [](Parsed& p, std::string_view v) {
         p.options.picture_size = ParsePictureSize(v);
         p.options.size_given = true;
       }},
      {"--trend", "", true,
       [](Parsed& p, std::string_view v) { p.options.trend_path = ParseTrendPath(v); }},
      {"--store", "", true,
       [](Parsed& p, std::string_view v) { p.options.store_path = ParsePath("--store", v); }},
      {"--store-required", "", false,
       [](Parsed& p, std::string_view) { p.options.store_required = true; }},
      {"--store-prune", "", false,
       [](Parsed& p, std::string_view) { p.options.store_prune = true; }},
      {"--summary-dialect", "", true,
       [](Parsed& p, std::string_view v) {
         p.options.spreadsheet_summary = ParseSummaryDialect(v);
       }},
      {"--locale", "", true,
       [](Parsed& p, std::string_view v) { p.options.number_format = ParseLocale(v); }},
      {"--jobs", "-j", true, [](Parsed& p, std::string_view v) { p.options.jobs = ParseJobs(v); }},
      {"--charging", "", true,
       [](Parsed& p, std::string_view v) { p.options.charging_path = ParsePath("--charging", v); }},
  };
  return rules;
}

const OptionRule* FindRule(std::string_view name) {
  for (const OptionRule& rule : Rules()) {
    if (name == rule.name || (!rule.short_name.empty() && name == rule.short_name)) return &rule;
  }
  return nullptr;
}

// Applies the long option at arguments[i] ("--name", "--name=value" or "--name value");
// returns the index of the last argument it used.
std::size_t ApplyLongOption(const std::vector<std::string>& arguments, std::size_t i,
                            ParsedCommandLine& parsed) {
  const std::string_view argument = arguments[i];
  const std::size_t equals = argument.find('=');
  const std::string_view name = argument.substr(0, equals);
  const OptionRule* rule = FindRule(name);
  if (rule == nullptr) throw UsageError{"unknown option '" + std::string(name) + "'"};
  if (!rule->takes_value) {
    if (equals != std::string_view::npos) {
      throw UsageError{"option '" + std::string(name) + "' takes no value"};
    }
    rule->apply(parsed, {});
    return i;
  }
  if (equals != std::string_view::npos) {
    rule->apply(parsed, argument.substr(equals + 1));
    return i;
  }
  if (i + 1 >= arguments.size()) {
    throw UsageError{"option '" + std::string(name) + "' needs a value"};
  }
  rule->apply(parsed, arguments[i + 1]);
  return i + 1;
}

// Applies the short options bundled at arguments[i] ("-q", "-qj4", "-j4", "-j 4"): letters
// without a value one after the other; a letter that takes a value takes the rest of the
// argument, or the next argument when nothing follows it. Returns the index of the last
// argument used.
std::size_t ApplyShortOptions(const std::vector<std::string>& arguments, std::size_t i,
                              ParsedCommandLine& parsed) {
  const std::string_view argument = arguments[i];
  for (std::size_t letter = 1; letter < argument.size(); ++letter) {
    const std::string name = std::string("-") + argument[letter];
    const OptionRule* rule = FindRule(name);
    if (rule == nullptr) throw UsageError{"unknown option '" + name + "'"};
    if (!rule->takes_value) {
      rule->apply(parsed, {});
      continue;
    }
    if (letter + 1 < argument.size()) {
      rule->apply(parsed, argument.substr(letter + 1));
      return i;
    }
    if (i + 1 >= arguments.size()) throw UsageError{"option '" + name + "' needs a value"};
    rule->apply(parsed, arguments[i + 1]);
    return i + 1;
  }
  return i;
}

// --compare runs exactly two files and writes one table (or its JSON).
void CheckComparison(const BatchOptions& o) {
  if (o.files.size() != 2) {
    throw UsageError{"--compare expects two probe data files, A and B, not " +
                     std::to_string(o.files.size())};
  }
  if (o.check_only || o.out_dir || o.picture_path || o.pictures || o.summary_path || o.diagnosis) {
    throw UsageError{
        "--compare writes one table (with --json PATH its JSON); it cannot be "
        "combined with --check, --out-dir, --picture, --pictures, --summary or --diagnosis"};
  }
}

// --charging simulates the programme on one file: a table, its JSON and the section picture.
void CheckCharging(const BatchOptions& o) {
  if (o.files.size() != 1) {
    throw UsageError{"--charging simulates the programme on one probe data file, not " +
                     std::to_string(o.files.size())};
  }
  if (o.compare || o.check_only || o.out_dir || o.pictures || o.summary_path || o.trend_path ||
      o.store_path || o.annotate) {
    throw UsageError{
        "--charging writes the rings' table (with --json PATH its JSON, with --picture PATH the "
        "section); it cannot be combined with --compare, --check, --out-dir, --pictures, "
        "--summary, --trend, --store or --annotate"};
  }
}

// The trend, the store and the summary's dialect: what they need.
void CheckArchiveCombinations(const BatchOptions& o) {
  if (o.check_only && o.trend_path) {
    throw UsageError{"--check does not run the calculation, so there is no trend to draw"};
  }
  if (o.check_only && o.store_path) {
    throw UsageError{"--check does not run the calculation, so there is nothing to store"};
  }
  if (o.store_required && !o.store_path) {
    throw UsageError{"--store-required needs --store PATH.sqlite"};
  }
  if (o.store_prune && !o.store_path) throw UsageError{"--store-prune needs --store PATH.sqlite"};
  if (o.check_only && o.diagnosis) {
    throw UsageError{"--check does not run the calculation, so there is nothing to diagnose"};
  }
  if (o.diagnosis && !o.ResultsOnStandardOutput()) {
    throw UsageError{
        "--diagnosis prints on standard output; it cannot be combined with --quiet, --out-dir, "
        "--json - or --summary -"};
  }
  if (o.spreadsheet_summary && !o.summary_path) {
    throw UsageError{"--summary-dialect needs --summary PATH"};
  }
}

// The combinations that cannot work, each with what to do instead.
void CheckCombinations(const BatchOptions& o) {
  if (o.files.empty() && !o.store_prune) throw UsageError{"no probe data file given"};
  if (std::count(o.files.begin(), o.files.end(), kStandardInputPath) > 1) {
    throw UsageError{"standard input ('-') can be read only once, but was given more than once"};
  }
  if (o.charging_path) {
    CheckCharging(o);
    return;
  }
  if (o.compare) {
    CheckComparison(o);
    return;
  }
  const bool several = o.files.size() > 1;
  const std::string count = std::to_string(o.files.size());
  if (o.json_path && o.out_dir) {
    throw UsageError{
        "--json cannot be combined with --out-dir, which writes NAME.json for "
        "every file"};
  }
  if (o.json_path && several) {
    throw UsageError{"--json writes the state of one file, but " + count +
                     " files were given; use --out-dir DIR for several files"};
  }
  if (o.picture_path && o.out_dir) {
    throw UsageError{
        "--picture PATH writes the picture of one file; with --out-dir use "
        "--pictures"};
  }
  if (o.picture_path && several) {
    throw UsageError{"--picture writes the picture of one file, but " + count +
                     " files were given; use --out-dir DIR --pictures for several files"};
  }
  if (o.pictures && !o.out_dir) {
    throw UsageError{"--pictures needs --out-dir DIR (for one file, use --picture PATH.png)"};
  }
  if (o.annotate && !o.picture_path && !o.pictures) {
    throw UsageError{"--annotate draws over the pictures: give --picture PATH or --pictures"};
  }
  if (o.check_only && (o.picture_path || o.pictures)) {
    throw UsageError{"--check does not run the calculation, so there is no picture to write"};
  }
  CheckArchiveCombinations(o);
  const int on_standard_output = (o.json_path == kStandardOutputPath) +
                                 (o.summary_path == kStandardOutputPath) +
                                 (o.picture_path == kStandardOutputPath);
  if (on_standard_output > 1) {
    throw UsageError{"only one of --json, --summary and --picture can write to standard output"};
  }
}

}  // namespace

bool BatchOptions::ResultsOnStandardOutput() const {
  return !quiet && !check_only && !out_dir && json_path != kStandardOutputPath &&
         summary_path != kStandardOutputPath && picture_path != kStandardOutputPath;
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments,
                                   unsigned default_jobs) {
  ParsedCommandLine parsed;
  parsed.options.jobs = default_jobs < 1 ? 1 : default_jobs;
  try {
    bool options_ended = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
      const std::string& argument = arguments[i];
      if (!options_ended && argument == "--") {
        options_ended = true;
      } else if (!options_ended && argument.size() > 1 && argument[0] == '-') {
        i = argument.starts_with("--") ? ApplyLongOption(arguments, i, parsed)
                                       : ApplyShortOptions(arguments, i, parsed);
      } else {
        parsed.options.files.push_back(argument);
      }
    }
    if (parsed.action == ParsedCommandLine::Action::kRun) CheckCombinations(parsed.options);
  } catch (const UsageError& error) {
    parsed.action = ParsedCommandLine::Action::kUsageError;
    parsed.error = error.text;
  }
  return parsed;
}

}  // namespace cz

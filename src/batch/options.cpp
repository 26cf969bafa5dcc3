#include "batch/options.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <string_view>

#include "run/locale_separators.h"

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
  const std::optional<NumberFormat> format = NumberFormatOfLocale(text);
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
  std::string ending = path.size() >= 4 ? path.substr(path.size() - 4) : "";
  for (char& c : ending) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (ending != ".svg" && ending != ".pdf" && ending != ".png") {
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
      {"--version", "", false,
       [](Parsed& p, std::string_view) {
         if (p.action != Parsed::Action::kHelp) p.action = Parsed::Action::kVersion;
       }},
      {"--schema", "", false,
       [](Parsed& p, std::string_view) {
         if (p.action != Parsed::Action::kHelp) p.action = Parsed::Action::kSchema;
       }},
      {"--compare", "", false, [](Parsed& p, std::string_view) { p.options.compare = true; }},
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
  if (o.check_only || o.out_dir || o.picture_path || o.pictures || o.summary_path) {
    throw UsageError{
        "--compare writes one table (with --json PATH its JSON); it cannot be "
        "combined with --check, --out-dir, --picture, --pictures or --summary"};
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

std::string UsageText() {
  return "Usage: cohesive-zone-batch [options] FILE...\n"
         "       cohesive-zone-batch --compare [--json PATH] A.pzd B.pzd\n"
         "       cohesive-zone-batch --schema\n"
         "\n"
         "Runs the cohesive-zone calculation of the desktop tool on each probe data file\n"
         "(*.pzd) and writes its results text on standard output, exactly as the window\n"
         "shows it. With several files, each results text follows a line '==> FILE <=='.\n"
         "Warnings go to standard error as 'FILE: Uwaga!: text', failures as\n"
         "'FILE: message'.\n"
         "\n"
         "A FILE '-' is standard input (a pipe or a redirected file, named 'standard\n"
         "input' in the title and the messages): its 302 values are read and nothing\n"
         "after them; a terminal is refused. It can be given once, and not with --out-dir.\n"
         "\n"
         "Options:\n"
         "  --check             read each file and stop, without the calculation (checks\n"
         "                      the data; with --json, the state right after the read)\n"
         "  --json PATH         write the run of the one FILE as JSON to PATH: the\n"
         "                      calculation state by field name, the warnings, the error\n"
         "                      and the exit code ('-': standard output, instead of the\n"
         "                      results text)\n"
         "  --picture PATH.png  write the final picture of the one FILE as PNG\n"
         "                      ('-': standard output, instead of the results text)\n"
         "  --size WxH          picture size in pixels, 1 to 10000 each (default 816x668,\n"
         "                      the drawing area of the window)\n"
         "  --out-dir DIR       for each FILE named NAME.pzd write NAME.txt (results text)\n"
         "                      and NAME.json (as --json) into DIR, created if missing;\n"
         "                      nothing goes to standard output. Two files with the same\n"
         "                      NAME are refused, and so is any output that is an input.\n"
         "                      Files are replaced whole, never left half written; a file\n"
         "                      whose run fails gets no NAME.txt (nor NAME.png)\n"
         "  --pictures          with --out-dir: also write NAME.png for each file\n"
         "  --annotate          draw a depth scale and a legend over the pictures (without\n"
         "                      it, the pictures are the window's drawing as designed)\n"
         "  --summary PATH.csv  write a table with one row per file, in the order given:\n"
         "                      file, data date (yyyy-mm-dd hh:mm), outcome (ok, warning,\n"
         "                      impossible probe data, error), message (the error or the\n"
         "                      warnings), zone top and foot, active height, coke windows,\n"
         "                      window area, reserve zone at the axis and at the wall,\n"
         "                      flame temperature, hot metal per day; numbers with a point\n"
         "                      ('-': standard output, instead of the results text)\n"
         "  --locale NAME       decimal and thousands separators of the results text as\n"
         "                      the regional settings NAME write numbers (default C:\n"
         "                      point and comma); NAME is a language and country such as\n"
         "                      pl_PL, de_DE, fr_FR or en_US (a codeset such as .UTF-8\n"
         "                      may follow), any that Qt's locale data knows, or C or\n"
         "                      POSIX; a blank stands for a non-breaking space\n"
         "  --compare A B       run both files and print, for every figure of the ring\n"
         "                      details (per probe point, per ring, of the zone), A, B and\n"
         "                      B - A, the largest relative changes first; with --json PATH\n"
         "                      the table as JSON instead\n"
         "  --schema            print the description of every field of the JSON state\n"
         "                      (unit, meaning, the step that writes it, shape) as JSON\n"
         "                      and exit\n"
         "  --summary-dialect excel\n"
         "                      write the summary for a spreadsheet of the --locale:\n"
         "                      UTF-8 with a byte-order mark, CR LF, numbers with the\n"
         "                      locale's decimal separator rounded as the results text\n"
         "                      rounds them, and ';' between fields where that separator\n"
         "                      is a comma ('plain', the default: the table above). In\n"
         "                      both, a flat zone (no coke window) has an empty count\n"
         "  --trend PATH        draw the files' trend over their data dates (zone top and\n"
         "                      foot, reserve zone at axis and wall, active height, coke\n"
         "                      windows, flame temperature, hot metal) as SVG, PDF or\n"
         "                      PNG by PATH's ending; --size sets its size (default\n"
         "                      1600x900)\n"
         "  --store PATH.sqlite keep each run and its results text in this results store\n"
         "                      and take runs from it instead of computing them again\n"
         "                      (same file bytes, same program version; for the results\n"
         "                      text, the same --locale) where no picture or folder\n"
         "                      output is asked for; a store that cannot be used\n"
         "                      is reported and the files run without it (exit status\n"
         "                      as without the store); a read-only store is read from\n"
         "                      and not written\n"
         "  --store-required    with --store: any failure of the store (it cannot be\n"
         "                      opened, read or written, is read-only, full, damaged or\n"
         "                      not a results store) ends the batch with exit status 3\n"
         "                      once every file has run and its outputs are written\n"
         "  --store-prune       with --store: first remove the runs of other program\n"
         "                      versions and give their room back, saying how many runs\n"
         "                      and bytes went; FILE may then be left out\n"
         "  -j, --jobs N        run N files at a time (default: the number of processors;\n"
         "                      fewer with very large pictures); the output is the same\n"
         "                      for every N\n"
         "  -q, --quiet         no results text on standard output\n"
         "      --no-progress   no progress line on standard error\n"
         "  --literal-searches  search alfa, K1 and K2 candidate by candidate, as the\n"
         "                      reference for the default fast searches (same results,\n"
         "                      some 30 to 60 times slower)\n"
         "  -h, --help          show this text and exit\n"
         "      --version       show the version and exit\n"
         "\n"
         "Short options may be bundled and take their value attached or apart: -qj4,\n"
         "-j4 and -j 4 are the same as --quiet --jobs 4 (long ones: --jobs=4 or --jobs 4).\n"
         "\n"
         "Progress (files done, rate, time left) is shown on standard error when it is a\n"
         "terminal that can redraw a line (not with TERM=dumb). Standard output is flushed\n"
         "before every message, so the two keep their order in one log. Input files are\n"
         "only ever read; every output path is checked before the first file runs.\n"
         "\n"
         "Exit status: 0 every file done (warnings included); 1 impossible probe data in a\n"
         "file; 2 any other failure (a file that cannot be read, a bad number, a\n"
         "floating-point error, a bound reached, a file that cannot be written, bad\n"
         "options). With several files, the worst of them: 2 over 1 over 0.\n"
         "With --store-required, 3 when the results store failed, over all of these.\n";
}

}  // namespace cz

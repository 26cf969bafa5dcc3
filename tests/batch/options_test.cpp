#include "batch/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/locale_separators.h"

namespace cz {
namespace {

using Action = ParsedCommandLine::Action;

ParsedCommandLine Parse(const std::vector<std::string>& arguments) {
  return ParseCommandLine(arguments, 6);
}

TEST(OptionsTest, FilesAndOptionsInAnyOrder) {
  const ParsedCommandLine parsed = Parse({"a.pzd", "--jobs", "3", "--locale=de_DE", "b.pzd",
                                          "--summary", "s.csv", "--literal-searches", "--", "-c"});
  ASSERT_EQ(parsed.action, Action::kRun) << parsed.error;
  EXPECT_TRUE(parsed.options.literal_searches);
  EXPECT_EQ(parsed.options.files, (std::vector<std::string>{"a.pzd", "b.pzd", "-c"}));
  EXPECT_EQ(parsed.options.jobs, 3u);
  EXPECT_EQ(parsed.options.number_format.decimal_separator, ',');
  EXPECT_EQ(parsed.options.number_format.thousands_separator, '.');
  EXPECT_EQ(parsed.options.summary_path, "s.csv");
}

// Short options as Unix tools take them: a value attached or in the next argument, letters
// bundled behind one '-', and '-' alone a file (standard input).
TEST(OptionsTest, ShortOptionsBundledOrWithAttachedValues) {
  struct Case {
    std::vector<std::string> arguments;
    unsigned jobs;
    bool quiet;
    std::vector<std::string> files;
  };
  const Case cases[] = {
      {{"-j4", "a.pzd"}, 4, false, {"a.pzd"}},
      {{"-j", "4", "a.pzd"}, 4, false, {"a.pzd"}},
      {{"--jobs=4", "a.pzd"}, 4, false, {"a.pzd"}},
      {{"--jobs", "4", "a.pzd"}, 4, false, {"a.pzd"}},
      {{"-qj4", "a.pzd"}, 4, true, {"a.pzd"}},
      {{"-qj", "12", "a.pzd"}, 12, true, {"a.pzd"}},
      {{"-qq", "a.pzd"}, 6, true, {"a.pzd"}},
      {{"-j4", "-j2", "a.pzd"}, 2, false, {"a.pzd"}},  // the last one counts
      {{"-q", "-"}, 6, true, {"-"}},
      {{"-j3", "--", "-j4"}, 3, false, {"-j4"}},
  };
  for (const Case& c : cases) {
    const ParsedCommandLine parsed = Parse(c.arguments);
    SCOPED_TRACE(c.arguments.front());
    ASSERT_EQ(parsed.action, Action::kRun) << parsed.error;
    EXPECT_EQ(parsed.options.jobs, c.jobs);
    EXPECT_EQ(parsed.options.quiet, c.quiet);
    EXPECT_EQ(parsed.options.files, c.files);
  }
  EXPECT_EQ(Parse({"-qh"}).action, Action::kHelp);
  EXPECT_TRUE(Parse({"a.pzd"}).options.show_progress);
  EXPECT_FALSE(Parse({"--no-progress", "a.pzd"}).options.show_progress);
}

TEST(OptionsTest, DefaultsAreTheWindowsPictureAndThePoint) {
  const ParsedCommandLine parsed = Parse({"a.pzd"});
  ASSERT_EQ(parsed.action, Action::kRun);
  EXPECT_EQ(parsed.options.jobs, 6u);
  EXPECT_EQ(parsed.options.picture_size.width, 816);
  EXPECT_EQ(parsed.options.picture_size.height, 668);
  EXPECT_EQ(parsed.options.number_format.decimal_separator, '.');
  EXPECT_TRUE(parsed.options.ResultsOnStandardOutput());
  EXPECT_FALSE(parsed.options.literal_searches);  // the fast searches
}

TEST(OptionsTest, HelpAndVersionNeedNoFile) {
  EXPECT_EQ(Parse({"--version", "--help"}).action, Action::kHelp);
  EXPECT_EQ(Parse({"-h", "--jobs", "0"}).action, Action::kUsageError);  // a bad value still counts
  EXPECT_EQ(Parse({"--version"}).action, Action::kVersion);
  EXPECT_EQ(Parse({"-V"}).action, Action::kVersion);
  EXPECT_EQ(Parse({"-qV"}).action, Action::kVersion);
  EXPECT_EQ(Parse({"--help"}).action, Action::kHelp);  // no file needed
}

TEST(OptionsTest, PictureSize) {
  const ParsedCommandLine parsed = Parse({"--size", "1200x900", "--picture", "p.png", "a.pzd"});
  ASSERT_EQ(parsed.action, Action::kRun) << parsed.error;
  EXPECT_EQ(parsed.options.picture_size.width, 1200);
  EXPECT_EQ(parsed.options.picture_size.height, 900);
}

struct UsageErrorCase {
  std::vector<std::string> arguments;
  std::string error_part;
};

class OptionsUsageErrorTest : public ::testing::TestWithParam<UsageErrorCase> {};

TEST_P(OptionsUsageErrorTest, IsRefusedWithTheReason) {
  const ParsedCommandLine parsed = Parse(GetParam().arguments);
  EXPECT_EQ(parsed.action, Action::kUsageError);
  EXPECT_NE(parsed.error.find(GetParam().error_part), std::string::npos) << parsed.error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OptionsUsageErrorTest,
    ::testing::Values(
        UsageErrorCase{{}, "no probe data file"},
        UsageErrorCase{{"--frobnicate", "a.pzd"}, "unknown option '--frobnicate'"},
        UsageErrorCase{{"-x", "a.pzd"}, "unknown option '-x'"},
        UsageErrorCase{{"-qx", "a.pzd"}, "unknown option '-x'"},
        UsageErrorCase{{"-jq", "a.pzd"}, "--jobs expects a whole number from 1 to 1024, not 'q'"},
        UsageErrorCase{{"-j0", "a.pzd"}, "--jobs"},
        UsageErrorCase{{"a.pzd", "-qj"}, "option '-j' needs a value"},
        UsageErrorCase{{"-q-j4", "a.pzd"}, "unknown option '--'"},
        UsageErrorCase{{"--jobs4", "a.pzd"}, "unknown option '--jobs4'"},
        UsageErrorCase{{"-", "a.pzd", "-"}, "standard input ('-') can be read only once"},
        UsageErrorCase{{"--no-progress=yes", "a.pzd"}, "takes no value"},
        UsageErrorCase{{"a.pzd", "--json"}, "needs a value"},
        UsageErrorCase{{"--check=yes", "a.pzd"}, "takes no value"},
        UsageErrorCase{{"--literal-searches=1", "a.pzd"}, "takes no value"},
        UsageErrorCase{{"--json", "", "a.pzd"}, "empty"},
        UsageErrorCase{{"--size", "0x668", "a.pzd"}, "--size"},
        UsageErrorCase{{"--size", "816x", "a.pzd"}, "--size"},
        UsageErrorCase{{"--size", "816*668", "a.pzd"}, "--size"},
        UsageErrorCase{{"--size", "10001x668", "a.pzd"}, "10000"},
        UsageErrorCase{{"--size", "-816x668", "a.pzd"}, "--size"},
        UsageErrorCase{{"--size", "816x668x2", "a.pzd"}, "--size"},
        UsageErrorCase{{"--jobs", "0", "a.pzd"}, "--jobs"},
        UsageErrorCase{{"--jobs", "many", "a.pzd"}, "--jobs"},
        UsageErrorCase{{"--jobs", "99999999999", "a.pzd"}, "--jobs"},
        UsageErrorCase{{"--locale", "xx_YY", "a.pzd"}, "unknown locale 'xx_YY'"},
        UsageErrorCase{{"--json", "s.json", "a.pzd", "b.pzd"}, "one file, but 2 files"},
        UsageErrorCase{{"--json", "s.json", "--out-dir", "o", "a.pzd"}, "--out-dir"},
        UsageErrorCase{{"--picture", "p.png", "a.pzd", "b.pzd"}, "one file, but 2 files"},
        UsageErrorCase{{"--picture", "p.png", "--out-dir", "o", "a.pzd"}, "--pictures"},
        UsageErrorCase{{"--pictures", "a.pzd"}, "needs --out-dir"},
        UsageErrorCase{{"--annotate", "a.pzd"}, "--annotate draws over the pictures"},
        UsageErrorCase{{"--check", "--picture", "p.png", "a.pzd"}, "no picture"},
        UsageErrorCase{{"--json", "-", "--summary", "-", "a.pzd"}, "standard output"},
        UsageErrorCase{{"--compare", "a.pzd"}, "two probe data files"},
        UsageErrorCase{{"--compare", "a.pzd", "b.pzd", "c.pzd"}, "not 3"},
        UsageErrorCase{{"--compare", "--out-dir", "o", "a.pzd", "b.pzd"}, "--out-dir"},
        UsageErrorCase{{"--compare", "--check", "a.pzd", "b.pzd"}, "--check"},
        UsageErrorCase{{"--compare", "--summary", "s.csv", "a.pzd", "b.pzd"}, "--summary"}));

TEST(OptionsTest, CompareTakesTwoFilesAndMayWriteJson) {
  const ParsedCommandLine parsed = Parse({"--compare", "--json", "c.json", "a.pzd", "b.pzd"});
  ASSERT_EQ(parsed.action, Action::kRun) << parsed.error;
  EXPECT_TRUE(parsed.options.compare);
  EXPECT_EQ(parsed.options.files, (std::vector<std::string>{"a.pzd", "b.pzd"}));
  EXPECT_EQ(parsed.options.json_path, "c.json");
}

TEST(OptionsTest, SchemaNeedsNoFileAndGivesWayToHelp) {
  EXPECT_EQ(Parse({"--schema"}).action, Action::kSchema);
  EXPECT_EQ(Parse({"--schema", "--help"}).action, Action::kHelp);
}

TEST(LocaleFormatTest, SeparatorsByName) {
  struct Case {
    const char* name;
    char decimal;
    char thousands;
  };
  for (const Case& c :
       {Case{"C", '.', ','}, Case{"POSIX", '.', ','}, Case{"pl_PL", ',', ' '},
        Case{"pl_PL.UTF-8", ',', ' '}, Case{"de_DE@euro", ',', '.'}, Case{"en_US", '.', ','}}) {
    const std::optional<NumberFormat> format = NumberFormatOfLocale(c.name);
    ASSERT_TRUE(format.has_value()) << c.name;
    EXPECT_EQ(format->decimal_separator, c.decimal) << c.name;
    EXPECT_EQ(format->thousands_separator, c.thousands) << c.name;
  }
  for (const char* unknown : {"", "pl", "PL_pl", "klingon", ".UTF-8"}) {
    EXPECT_FALSE(NumberFormatOfLocale(unknown).has_value()) << unknown;
  }
}

// --locale takes its separators from Qt's locale data, the same source as the window's: the
// names the tool listed before keep their separators (but de_AT, where the data groups
// thousands with a non-breaking space), and other countries work too.
TEST(LocaleFormatTest, EveryCountryOfTheLocaleData) {
  struct Case {
    const char* name;
    char decimal;
    char thousands;
  };
  const Case cases[] = {
      {"C", '.', ','},
      {"POSIX", '.', ','},
      {"en_US", '.', ','},
      {"en_GB", '.', ','},
      {"pl_PL", ',', ' '},
      {"de_DE", ',', '.'},
      {"de_AT", ',', ' '},
      {"de_CH", '.', '\''},
      {"fr_FR", ',', ' '},
      {"it_IT", ',', '.'},
      {"es_ES", ',', '.'},
      {"nl_NL", ',', '.'},
      {"cs_CZ", ',', ' '},
      {"sk_SK", ',', ' '},
      {"ru_RU", ',', ' '},
      {"uk_UA", ',', ' '},
      // Not in the tool's former list.
      {"pt_BR", ',', '.'},
      {"sv_SE", ',', ' '},
      {"ja_JP", '.', ','},
      {"hu_HU.UTF-8", ',', ' '},
  };
  for (const Case& c : cases) {
    const std::optional<NumberFormat> format = NumberFormatOfLocale(c.name);
    ASSERT_TRUE(format.has_value()) << c.name;
    EXPECT_EQ(format->decimal_separator, c.decimal) << c.name;
    EXPECT_EQ(format->thousands_separator, c.thousands) << c.name;
  }
  for (const char* unknown : {"pl_XX", "xx_PL", "pl-PL", "C_PL", "pl_pl", "_PL", "pl_"}) {
    EXPECT_FALSE(NumberFormatOfLocale(unknown).has_value()) << unknown;
  }
}

TEST(OptionsTest, StandardOutputCarriesResultsOnlyWhenNothingElseUsesIt) {
  struct Case {
    std::vector<std::string> arguments;
    bool results;
  };
  for (const Case& c :
       {Case{{"a.pzd", "--json", "s.json"}, true}, Case{{"a.pzd", "--json", "-"}, false},
        Case{{"a.pzd", "--summary", "-"}, false}, Case{{"a.pzd", "--out-dir", "o"}, false},
        Case{{"a.pzd", "--quiet"}, false}, Case{{"a.pzd", "--check"}, false}}) {
    const ParsedCommandLine parsed = Parse(c.arguments);
    ASSERT_EQ(parsed.action, Action::kRun) << parsed.error;
    EXPECT_EQ(parsed.options.ResultsOnStandardOutput(), c.results) << c.arguments.back();
  }
}

}  // namespace
}  // namespace cz

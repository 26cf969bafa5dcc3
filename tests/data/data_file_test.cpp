#include "data/data_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <stdlib.h>

#include "data/calc_state.h"
#include "platform/errors.h"
#include "support/paths.h"
#include "support/pseudo_terminal.h"

namespace cz {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

constexpr double kBefore = -7.0;  // what every value held before the read
const double kKept = std::numeric_limits<double>::quiet_NaN();  // expected: still kBefore

// A fresh folder for one test, removed with everything in it afterwards.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "cz-data-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

  std::string Write(const std::string& name, const std::string& bytes) const {
    const fs::path file = path_ / name;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << bytes;
    return file.string();
  }

 private:
  fs::path path_;
};

// Works in a folder for the scope of one test and goes back afterwards.
class WorkingFolder {
 public:
  explicit WorkingFolder(const fs::path& folder) : saved_(fs::current_path()) {
    fs::current_path(folder);
  }
  ~WorkingFolder() { fs::current_path(saved_); }

 private:
  fs::path saved_;
};

// Lines holding the numbers first..last, one per line.
std::string Numbered(int first, int last, const std::string& line_end = "\n") {
  std::string text;
  for (int k = first; k <= last; ++k) text += std::to_string(k) + line_end;
  return text;
}

// Every value and the date set to kBefore, the constants to nonsense.
void FillWithMarkers() {
  ResetState();
  CalcState& s = state();
  s.data_lines.fill(kBefore);
  s.data_date = kBefore;
  s.ring_area.fill(kBefore);
  s.ring_outer_radius.fill(kBefore);
  s.throat_area = s.reference_temp = s.radius_shift = kBefore;
}

double ValueNumber(int k) { return k <= 301 ? state().data_lines[k] : state().data_date; }

// Compares the 302 values (301 lines and the date) with `expected(k)`.
void ExpectValues(const std::function<double(int)>& expected) {
  for (int k = 1; k <= 302; ++k) {
    const double want = expected(k);
    if (std::isnan(want)) {
      ASSERT_EQ(ValueNumber(k), kBefore) << "value " << k << " should have kept its value";
    } else {
      ASSERT_EQ(ValueNumber(k), want) << "value " << k;
    }
  }
}

// The listed values first, then `rest` for every later value and the date.
std::function<double(int)> Leading(std::vector<double> values, double rest = 0.0) {
  return [values, rest](int k) {
    return k <= static_cast<int>(values.size()) ? values[static_cast<std::size_t>(k - 1)] : rest;
  };
}

struct ReadCase {
  const char* name;
  std::string bytes;
  std::function<double(int)> expected;
  const char* error = nullptr;  // the error's text, if the read fails
  int failing_value = 0;        // and the value it fails at
};

double NumberOfSixtyFourNines() { return std::strtod(std::string(64, '9').c_str(), nullptr); }

const ReadCase kReadCases[] = {
    {"AllValuesAndTheDate", Numbered(1, 301) + "45235.34375\n",
     [](int k) { return k <= 301 ? k : 45235.34375; }},
    {"LabelsAfterTheNumbersAndCrLf",
     [] {
       std::string text;
       for (int k = 1; k <= 301; ++k) text += std::to_string(k) + " line label, kg/charge\r\n";
       return text + "45235.34375 date\r\n";
     }(),
     [](int k) { return k <= 301 ? k : 45235.34375; }},
    {"BlankLineMovesLaterValuesUp", Numbered(1, 4) + "\n" + Numbered(6, 303),
     [](int k) { return k < 5 ? k : k + 1; }},
    {"TextAfterANumberIsSkipped", "1500 coke nut  weighted\n2\tand a tab\n", Leading({1500, 2})},
    {"DecimalCommaFailsAndKeepsLaterValues", "1\n2\n1,5\n4\n", Leading({1, 2}, kKept),
     kInvalidNumericInputText, 3},
    {"HundredNumbersLeaveTheRestAndTheDateZero", Numbered(1, 100),
     [](int k) { return k <= 100 ? k : 0; }},
    {"CarriageReturnsAloneMakeOneLine", "1\r2\r3\r4\r", Leading({1})},
    {"CtrlZEndsTheFile", "1\n2\n"s + '\x1a' + "3\n4\n", Leading({1, 2})},
    {"CtrlZEndsATokenAndTheFile", "12"s + '\x1a' + "34\n5\n", Leading({12})},
    {"TokenIsCutAfter64Characters", std::string(63, '0') + "1abc\n2\n", Leading({1, 2})},
    {"HundredDigitsReadAsTheirFirst64", std::string(100, '9') + "\n2\n",
     Leading({NumberOfSixtyFourNines(), 2})},
    {"NumberBeyondTheDoubleRangeFails", "1\n1e400\n3\n", Leading({1}, kKept),
     kInvalidNumericInputText, 2},
    {"NumberBelowTheDoubleRangeIsZero", "1e-400\n5\n", Leading({0, 5})},
    {"NanFails", "nan\n", Leading({}, kKept), kInvalidNumericInputText, 1},
    {"InfinityFails", "1\n2\n-Infinity\n", Leading({1, 2}, kKept), kInvalidNumericInputText, 3},
    {"SignsPointsAndExponents", "+1.5e2\n-.5\n5.\n2E-1\n", Leading({150, -0.5, 5, 0.2})},
    {"LoneMinusFails", "-\n", Leading({}, kKept), kInvalidNumericInputText, 1},
    {"EmptyFile", "", Leading({})},
    {"OnlyBlanksAndLineEnds", " \r\n\t\n\n   ", Leading({})},
    {"ControlBytesAreBlanks", "\0\x01\x1f 42 \x1b junk\n43\n"s, Leading({42, 43})},
    {"EightBitBytesInALabelAreSkipped", "7 \xbfu\xbf"s + "el, UTF-8 \xc5\xbcu\xc5\xbc" + "el\n8\n",
     Leading({7, 8})},
    {"EightBitBytesInATokenFail", "1\n\xff\xfe\n", Leading({1}, kKept), kInvalidNumericInputText,
     2},
    // Another encoding than 8-bit text is named as such, at the first value.
    {"Utf8ByteOrderMark",
     "\xef\xbb\xbf"
     "1\n2\n",
     Leading({}, kKept), kByteOrderMarkText, 1},
    {"Utf16LittleEndianWithMark",
     "\xff\xfe"
     "1\0\n\0"s,
     Leading({}, kKept), kUtf16Text, 1},
    {"Utf16BigEndianWithMark",
     "\xfe\xff\0"
     "1\0\n"s,
     Leading({}, kKept), kUtf16Text, 1},
    {"Utf16LittleEndianWithoutMark",
     "4\0"
     "2\0\n\0"s,
     Leading({}, kKept), kUtf16Text, 1},
    {"Utf16BigEndianWithoutMark",
     "\0"
     "4\0"
     "2\0\n"s,
     Leading({}, kKept), kUtf16Text, 1},
    // A byte-order mark further on is no more than bytes that are not a number.
    {"ByteOrderMarkAtTheSecondValue",
     "1\n\xef\xbb\xbf"
     "2\n",
     Leading({1}, kKept), kInvalidNumericInputText, 2},
    {"LinesAfterTheDateAreNeverRead", Numbered(1, 302) + "not a number\n", [](int k) { return k; }},
    {"DateWithoutALineEnd", Numbered(1, 301) + "45235.5",
     [](int k) { return k <= 301 ? k : 45235.5; }},
};

class DataFileReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(DataFileReading, StoresTheValuesByTheReadingRule) {
  const ReadCase& c = GetParam();
  TempFolder folder;
  const std::string path = folder.Write("case.pzd", c.bytes);
  FillWithMarkers();
  if (c.error == nullptr) {
    ASSERT_NO_THROW(ReadDataFile(path));
  } else {
    try {
      ReadDataFile(path);
      FAIL() << "no error raised";
    } catch (const InputOutputError& error) {
      EXPECT_STREQ(error.what(), c.error);
      EXPECT_EQ(error.value_number(), c.failing_value);
    }
  }
  ExpectValues(c.expected);
  // The reader never touches the constants.
  EXPECT_EQ(state().throat_area, kBefore);
}

INSTANTIATE_TEST_SUITE_P(Files, DataFileReading, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// How many of the 302 values a file held: what the warning of a file cut short counts.
TEST(ReadDataFile, CountsTheValuesTakenFromTheFile) {
  struct Case {
    const char* name;
    std::string bytes;
    int values_read;
  };
  const Case cases[] = {
      {"all 302", Numbered(1, 301) + "45235.34375\n", 302},
      {"a date without a line end", Numbered(1, 301) + "45235.5", 302},
      {"lines after the date", Numbered(1, 302) + "not a number\n", 302},
      {"a blank line, one value more", Numbered(1, 4) + "\n" + Numbered(6, 303), 302},
      {"the date missing", Numbered(1, 301), 301},
      {"a hundred", Numbered(1, 100), 100},
      {"a hundred and blank lines after them", Numbered(1, 100) + "\n\n \n", 100},
      {"a Ctrl+Z after two", "1\n2\n"s + '\x1a' + "3\n4\n", 2},
      {"carriage returns alone", "1\r2\r3\r4\r", 1},
      {"empty", "", 0},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.Write("count.pzd", c.bytes);
    ResetState();
    EXPECT_EQ(ReadDataFile(path), c.values_read);
  }
}

TEST(CutShortText, NamesTheValuesTaken) {
  EXPECT_EQ(CutShortText(100),
            "Plik kończy się po 100 z 302 wartości; brakujące wartości i data przyjęto jako 0.");
  EXPECT_EQ(CutShortText(0),
            "Plik kończy się po 0 z 302 wartości; brakujące wartości i data przyjęto jako 0.");
}

// Opens `path` and expects the failure `text` with nothing read.
void ExpectOpenFailure(const std::string& path, const char* text) {
  FillWithMarkers();
  try {
    ReadDataFile(path);
    FAIL() << "no error raised";
  } catch (const InputOutputError& error) {
    EXPECT_STREQ(error.what(), text);
    EXPECT_EQ(error.value_number(), 0);
  }
  ExpectValues([](int) { return kKept; });
}

TEST(ReadDataFile, MissingFileIsNotFound) {
  TempFolder folder;
  ExpectOpenFailure((folder.path() / "missing.pzd").string(), kFileNotFoundText);
  ExpectOpenFailure("", kFileNotFoundText);
  const std::string file = folder.Write("plain.pzd", "1\n");
  ExpectOpenFailure(file + "/inside.pzd", kFileNotFoundText);
}

TEST(ReadDataFile, FolderIsRefusedAsAFolder) {
  TempFolder folder;
  ExpectOpenFailure(folder.path().string(), kIsFolderText);
}

TEST(ReadDataFile, NamedPipeIsRefusedWithoutWaitingForAWriter) {
  TempFolder folder;
  const std::string pipe = (folder.path() / "pipe.pzd").string();
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  ExpectOpenFailure(pipe, kFileAccessDeniedText);
}

TEST(ReadDataFile, DeviceThatNeverEndsIsRefused) {
  ExpectOpenFailure("/dev/zero", kFileAccessDeniedText);
}

TEST(ReadDataFile, UnreadableFileIsAccessDenied) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  TempFolder folder;
  const std::string path = folder.Write("locked.pzd", "1\n");
  fs::permissions(path, fs::perms::none);
  ExpectOpenFailure(path, kFileAccessDeniedText);
}

TEST(ReadDataFile, ReadsNoFurtherThanTheDateValue) {
  // 302 values, then a terabyte of zero bytes (blanks) without a line end: the date line's
  // rest is not skipped, nothing after it is read.
  TempFolder folder;
  const std::string path = folder.Write("huge.pzd", Numbered(1, 301) + "45235.5");
  if (truncate(path.c_str(), 1LL << 40) != 0) GTEST_SKIP() << "no sparse file here";
  FillWithMarkers();
  ReadDataFile(path);
  EXPECT_EQ(state().data_lines[301], 301.0);
  EXPECT_EQ(state().data_date, 45235.5);
}

// The values of `bytes` read from a plain file and from a pipe, which must agree.
TEST(ReadDataStream, APipeOrAFileOnStandardInputReadsAsTheFile) {
  for (const std::string& bytes : {Numbered(1, 301) + "45235.5\n", Numbered(1, 120),
                                   Numbered(1, 400) + std::string(1 << 20, ' ')}) {
    TempFolder folder;
    const std::string path = folder.Write("probe.pzd", bytes);
    FillWithMarkers();
    ReadDataFile(path);
    const CalcState from_file = state();

    const int plain = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(plain, 0);
    FillWithMarkers();
    ReadDataStream(plain);
    ::close(plain);
    for (int line = 1; line <= 301; ++line)
      EXPECT_EQ(state().data_lines[line], from_file.data_lines[line]);
    EXPECT_EQ(state().data_date, from_file.data_date);

    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    std::thread writer([&] {
      ::signal(SIGPIPE, SIG_IGN);
      std::size_t done = 0;
      while (done < bytes.size()) {
        const ssize_t count = ::write(ends[1], bytes.data() + done, bytes.size() - done);
        if (count <= 0) break;  // the reader stopped after the date value
        done += static_cast<std::size_t>(count);
      }
      ::close(ends[1]);
    });
    FillWithMarkers();
    ReadDataStream(ends[0]);
    ::close(ends[0]);
    writer.join();
    for (int line = 1; line <= 301; ++line)
      EXPECT_EQ(state().data_lines[line], from_file.data_lines[line]);
    EXPECT_EQ(state().data_date, from_file.data_date);
  }
}

TEST(ReadDataStream, ATerminalIsRefusedWithoutWaiting) {
  const testing::PseudoTerminal terminal;
  CZ_SKIP_WITHOUT_PSEUDO_TERMINAL(terminal);
  const int typing_end = ::open(terminal.name().c_str(), O_RDONLY | O_NOCTTY);
  ASSERT_GE(typing_end, 0);
  try {
    ReadDataStream(typing_end);
    ADD_FAILURE() << "a terminal was read";
  } catch (const InputOutputError& error) {
    EXPECT_STREQ(error.what(), kStandardInputIsTerminalText);
  }
  ::close(typing_end);
}

void ExpectBuiltInConstants() {
  const CalcState& s = state();
  const double areas[] = {0.229, 1.831, 3.662, 5.494, 7.325, 9.156, 10.987, 12.819, 51.503};
  const double radii[] = {0.27, 0.81, 1.35, 1.89, 2.43, 2.97, 3.51, 4.05};
  for (std::size_t k = 1; k <= 9; ++k) EXPECT_EQ(s.ring_area[k], areas[k - 1]) << k;
  for (std::size_t k = 1; k <= 8; ++k) EXPECT_EQ(s.ring_outer_radius[k], radii[k - 1]) << k;
  EXPECT_EQ(s.throat_area, 51.503);
  EXPECT_EQ(s.reference_temp, 10.0);
  EXPECT_EQ(s.radius_shift, 2.9556);
}

TEST(SetBuiltInConstants, WritesTheThroatGeometry) {
  FillWithMarkers();
  SetBuiltInConstants();
  ExpectBuiltInConstants();
  // The listed areas add up to the throat.
  double sum = 0.0;
  for (std::size_t k = 1; k <= 8; ++k) sum += state().ring_area[k];
  EXPECT_NEAR(sum, 51.503, 1e-9);
}

TEST(LoadProbeDataFile, SecondLoadRestoresInputsAndConstants) {
  ResetState();
  const std::string sample = testing::SamplePath("2023-11-05.pzd");
  LoadProbeDataFile(sample);
  const CalcState first = state();
  EXPECT_EQ(first.data_date, 45235.34375);
  ExpectBuiltInConstants();

  // What a run changes in place.
  CalcState& s = state();
  s.data_lines[198] = 200.0;
  s.data_lines[179] = 21.0;
  s.reference_temp = 20.0;
  s.radius_shift = 3.1;
  s.ring_area[4] = 0.0;
  LoadProbeDataFile(sample);
  EXPECT_EQ(state().data_lines, first.data_lines);
  EXPECT_EQ(state().data_date, first.data_date);
  ExpectBuiltInConstants();
}

TEST(LoadProbeDataFile, FailedReadNamesTheFileAndKeepsTheConstants) {
  TempFolder folder;
  const std::string path = folder.Write("BAD.PZD", "1\n2\nx\n");
  FillWithMarkers();
  EXPECT_THROW(LoadProbeDataFile(path), InputOutputError);
  EXPECT_EQ(state().data_file_name.substr(state().data_file_name.size() - 8), "/bad.pzd");
  EXPECT_EQ(state().data_lines[2], 2.0);
  EXPECT_EQ(state().data_lines[3], kBefore);
  EXPECT_EQ(state().radius_shift, kBefore);
  EXPECT_EQ(state().throat_area, kBefore);
}

// A fresh folder whose own path holds no "2" and no ".": the title may look at the whole path.
class PlainFolder {
 public:
  PlainFolder() {
    for (int tries = 0; tries < 100; ++tries) {
      auto folder = std::make_unique<TempFolder>();
      if (folder->path().string().find_first_of("2.") != std::string::npos) continue;
      folder_ = std::move(folder);
      return;
    }
    throw std::runtime_error("no temporary folder without a 2 or a point");
  }
  const fs::path& path() const { return folder_->path(); }
  std::string Write(const std::string& name, const std::string& bytes) const {
    return folder_->Write(name, bytes);
  }

 private:
  std::unique_ptr<TempFolder> folder_;
};

struct TitleCase {
  const char* chosen;  // relative to a fresh folder whose own path holds no "2" and no "."
  const char* file_name;
  const char* title_part;  // after "Cohesive zone and coke layers situation - "
};

TEST(LoadProbeDataFile, TitleShowsTheDateOfTheFileNameOrElseTheName) {
  const TitleCase cases[] = {
      {"probes/2020-12-02.pzd", "probes/2020-12-02.pzd", "2020-12-02"},
      {"2023-11-05.pzd", "2023-11-05.pzd", "2023-11-05"},
      // Opened as chosen, named and titled in lower case.
      {"PROBES/2020-12-02.PZD", "probes/2020-12-02.pzd", "2020-12-02"},
      {"Probes/BF-2021-03-04.Pzd", "probes/bf-2021-03-04.pzd", "2021-03-04"},
      // A point in a folder before the first "2" does not end the date.
      {"probe.data/2020-12-02.pzd", "probe.data/2020-12-02.pzd", "2020-12-02"},
      // No point after the first "2": the rest of the name.
      {"probes/2020-12-02", "probes/2020-12-02", "2020-12-02"},
      // The file's own name holds a "2": a "2" and a "." in a folder's name do not count.
      {"BF2.archive/2023-12-03.pzd", "bf2.archive/2023-12-03.pzd", "2023-12-03"},
      // A name without a "2": the first "2" of the whole path, also in a folder's name.
      {"bf2/1999-11-30.pzd", "bf2/1999-11-30.pzd", "2/1999-11-30"},
      // A part too short to be a date: the file's own name without its last extension, letters
      // as they stand.
      {"BF5 probe 12.03.2024.pzd", "bf5 probe 12.03.2024.pzd", "BF5 probe 12.03.2024"},
      {"BF2.pzd", "bf2.pzd", "BF2"},
      {"bf2/probe-2.pzd", "bf2/probe-2.pzd", "probe-2"},
      {"bf2.archive/monday.pzd", "bf2.archive/monday.pzd", "monday"},
      {"probes/Furnace-Monday.pzd", "probes/furnace-monday.pzd", "Furnace-Monday"},
      {"probes/BF2 2024", "probes/bf2 2024", "BF2 2024"},
      {"probes/.pzd", "probes/.pzd", ""},
      // Relative to the working folder as given on the command line: titled from the absolute
      // path, as the window's open dialog gives it.
      {"./probes/../probes/2020-12-02.pzd", "./probes/../probes/2020-12-02.pzd", "2020-12-02"},
  };
  PlainFolder folder;
  WorkingFolder inside(folder.path());
  for (const TitleCase& c : cases) {
    SCOPED_TRACE(c.chosen);
    folder.Write(c.chosen, Numbered(1, 301) + "45235.34375\n");
    ResetState();
    const LoadedDataFile loaded = LoadProbeDataFile(c.chosen);
    EXPECT_EQ(loaded.title,
              std::string("Cohesive zone and coke layers situation - ") + c.title_part);
    EXPECT_FALSE(loaded.CutShort());
    EXPECT_EQ(state().data_file_name, c.file_name);
    EXPECT_EQ(state().data_lines[301], 301.0);
  }
}

// The whole path is looked at only where the file's own name has no "2": a folder holding a
// date names the file after that date; made absolute first, a relative name counts its folders.
TEST(LoadProbeDataFile, ARelativeNameIsTitledFromItsAbsolutePath) {
  PlainFolder folder;
  folder.Write("2024-01-10 shift/monday.pzd", Numbered(1, 301) + "45235.34375\n");
  WorkingFolder inside(folder.path() / "2024-01-10 shift");
  ResetState();
  EXPECT_EQ(LoadProbeDataFile("monday.pzd").title,
            "Cohesive zone and coke layers situation - 2024-01-10 shift/monday");
}

TEST(LoadProbeDataFile, LowerCasedNameIsNotTheOneOpened) {
  TempFolder folder;
  WorkingFolder inside(folder.path());
  folder.Write("2020-12-02.pzd", "1\n");  // lower case only
  ResetState();
  EXPECT_THROW(LoadProbeDataFile("2020-12-02.PZD"), InputOutputError);
  EXPECT_EQ(state().data_file_name, "2020-12-02.pzd");
}

const MonthNames kEnglishMonths = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};

TEST(ReadStartupDataFile, TitlesTheWindowWithTheDataDate) {
  TempFolder folder;
  fs::copy_file(testing::SamplePath("input.dat"), folder.path() / "input.dat");
  WorkingFolder inside(folder.path());
  ResetState();
  // The sample's date line is 45355.375: 4 March 2024, 09:00.
  const LoadedDataFile loaded = ReadStartupDataFile(kEnglishMonths);
  EXPECT_EQ(loaded.title, "Cohesive zone and coke layers situation 09:00 04 March 2024");
  EXPECT_EQ(loaded.values_read, 302);
  EXPECT_EQ(state().data_date, 45355.375);
  ExpectBuiltInConstants();
}

TEST(ReadStartupDataFile, ShortFileGivesTheDateZero) {
  TempFolder folder;
  folder.Write("input.dat", Numbered(1, 100));
  WorkingFolder inside(folder.path());
  ResetState();
  const LoadedDataFile loaded = ReadStartupDataFile(kEnglishMonths);
  EXPECT_EQ(loaded.title, "Cohesive zone and coke layers situation 00:00 30 December 1899");
  EXPECT_EQ(loaded.values_read, 100);
  EXPECT_TRUE(loaded.CutShort());
  EXPECT_EQ(state().data_lines[101], 0.0);
}

TEST(ReadStartupDataFile, MissingInputDatSetsNoConstants) {
  TempFolder folder;
  WorkingFolder inside(folder.path());
  FillWithMarkers();
  try {
    ReadStartupDataFile(kEnglishMonths);
    FAIL() << "no error raised";
  } catch (const InputOutputError& error) {
    EXPECT_STREQ(error.what(), kFileNotFoundText);
  }
  EXPECT_EQ(state().throat_area, kBefore);
  EXPECT_EQ(state().reference_temp, kBefore);
}

}  // namespace
}  // namespace cz

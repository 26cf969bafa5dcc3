// Bad input through the command line, one row per kind: each input is given to the built
// cohesive-zone-batch in a folder of its own, which must end with the row's exit code and, when
// it fails, with one line "FILE: message" on standard error that names the file and the
// problem, nothing on standard output and nothing written. The README's table "What bad input
// gets" lists the same rows.
//
// Each expected outcome follows from the first statement that the input makes fail:
// - the reader refuses what is not a plain readable file (a folder is named as one), a file in
//   another encoding (a UTF-8 byte-order mark, UTF-16) and a token that is not a decimal
//   number with a point (a number beyond the double range is not one either);
// - a floating-point failure names the stage and step where it happened;
// - every value the file does not hold is 0, and a softening temperature divides CaO by SiO2 of
//   the first sinter charged: 0/0 for an empty file or one whose CR-only line ends leave only
//   its first value;
// - a file of 100 values leaves 0 charges per hour and no coal: coal per charge is 0/0;
// - the other rows name their failing division beside them.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "balance/balance_stage.h"
#include "data/data_file.h"
#include "platform/floating_point.h"
#include "support/probe_files.h"
#include "support/tool_runner.h"

namespace cz::testing {
namespace {

namespace fs = std::filesystem;

enum class Make {
  kDerived,     // the sample with `changes`
  kBytes,       // exactly `bytes`
  kMissing,     // no such file
  kFolder,      // a folder of that name
  kNamedPipe,   // a named pipe of that name, with no writer
  kUnreadable,  // the sample without read permission
};

struct BadInput {
  const char* name;
  Make make;
  NumberChanges changes;
  std::string bytes;
  int exit_code;
  // The problem the stderr line names; empty for an input that must run as the sample does.
  std::string message;
  // The warning of the load before it, for a file cut short.
  std::string warning = "";
};

// Rows are named by their name alone in test output.
void PrintTo(const BadInput& row, std::ostream* out) { *out << row.name; }

std::string Repeated(char c, std::size_t count) { return std::string(count, c); }

// The sample with CR alone ending each line.
std::string SampleWithCarriageReturnsOnly() {
  std::string bytes;
  for (char c : SampleBytes()) {
    if (c != '\n') bytes += c;
  }
  return bytes;
}

// The first `count` lines of the sample.
std::string SampleHead(int count) {
  const std::string sample = SampleBytes();
  std::size_t end = 0;
  for (int line = 0; line < count; ++line) end = sample.find('\n', end) + 1;
  return sample.substr(0, end);
}

NumberChanges SameAtEveryPoint(int first_line, const std::string& token) {
  NumberChanges changes;
  for (int point = 0; point < 8; ++point) changes.push_back({first_line + point, token});
  return changes;
}

NumberChanges Joined(NumberChanges a, const NumberChanges& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::string kDivisionByZero = kDivisionByZeroText;
const std::string kInvalidOperation = kInvalidOperationText;
const std::string kNotANumber = kInvalidNumericInputText;

// A floating-point failure names the stage and step where it happened.
std::string In(const std::string& failure, const std::string& where) {
  return failure + " in " + where;
}

// The sample saved by an editor in another encoding: UTF-16 with its byte-order mark, or
// without one (little-endian, every other byte zero).
std::string SampleAsUtf16(bool with_mark) {
  std::string bytes = with_mark ? std::string("\xFF\xFE") : std::string();
  for (char c : SampleBytes()) {
    bytes += c;
    bytes += '\0';
  }
  return bytes;
}

const std::vector<BadInput>& Rows() {
  static const std::vector<BadInput> rows = {
      // The file itself.
      {"MissingFile", Make::kMissing, {}, "", 2, kFileNotFoundText},
      {"Folder", Make::kFolder, {}, "", 2, kIsFolderText},
      {"NamedPipe", Make::kNamedPipe, {}, "", 2, kFileAccessDeniedText},
      {"NoReadPermission", Make::kUnreadable, {}, "", 2, kFileAccessDeniedText},
      // What the reader reads.
      {"EmptyFile",
       Make::kBytes,
       {},
       "",
       2,
       In(kInvalidOperation, "the input preparation (stage 1)"),
       CutShortText(0)},
      {"Utf8ByteOrderMark",
       Make::kBytes,
       {},
       "\xEF\xBB\xBF" + SampleBytes(),
       2,
       kByteOrderMarkText},
      {"Utf16WithMark", Make::kBytes, {}, SampleAsUtf16(true), 2, kUtf16Text},
      {"Utf16WithoutMark", Make::kBytes, {}, SampleAsUtf16(false), 2, kUtf16Text},
      {"BinaryFile",
       Make::kBytes,
       {},
       std::string("\x7f"
                   "ELF\x02\x01\x01\0\0\0\xff\xfe",
                   13),
       2,
       kNotANumber},
      {"CommaAsDecimalSeparator", Make::kDerived, {{2, "56,8"}}, "", 2, kNotANumber},
      {"NumberBeyondTheDoubleRange", Make::kDerived, {{178, "1e400"}}, "", 2, kNotANumber},
      {"NotANumberWord", Make::kDerived, {{178, "nan"}}, "", 2, kNotANumber},
      // A token is cut after 64 characters and the rest of its line skipped: an unused line
      // of 100 digits changes nothing.
      {"HundredDigitToken", Make::kDerived, {{301, Repeated('1', 100)}}, "", 0, ""},
      {"MillionCharacterComment",
       Make::kDerived,
       {{301, "0 " + Repeated('x', 1'000'000)}},
       "",
       0,
       ""},
      {"CarriageReturnsOnly",
       Make::kBytes,
       {},
       SampleWithCarriageReturnsOnly(),
       2,
       In(kInvalidOperation, "the input preparation (stage 1)"),
       CutShortText(1)},
      {"OnlyHundredLines",
       Make::kBytes,
       {},
       SampleHead(100),
       2,
       In(kInvalidOperation, "the mass balance of the charge (stage 1)"),
       CutShortText(100)},
      // A value too small for a double is read as 0: the hot blast of 0 m3/h divides the coal
      // moisture by it.
      {"NumberBelowTheDoubleRange",
       Make::kDerived,
       {{178, "1e-400"}},
       "",
       2,
       In(kInvalidOperation, "the blast and top-gas balance (stage 1)")},
      // A probe temperature of -850 degC at the axis point: the lower zone of ring 1 cannot be
      // marched to its isotherms.
      {"ProbeTemperatureMinus850",
       Make::kDerived,
       {{240, "-850"}},
       "",
       2,
       In(kInvalidOperation, "the K2 calibration of ring 1 (stage 3)")},
      // Line 179 is always taken as 21 % oxygen.
      {"BlastOxygenHundredPercent", Make::kDerived, {{179, "100"}}, "", 0, ""},
      // Unguarded divisions of the calculation, each with the statement that fails.
      // CaO / SiO2 of sinter 1 in its softening temperature: 10.2 / 0.
      {"SinterWithoutSilica", Make::kDerived, {{6, "0"}}, "", 2, kDivisionByZero},
      // Dry coke carbon divides by (100 - moisture) / 100 = 0.
      {"CokeMoistureHundredPercent", Make::kDerived, {{161, "100"}}, "", 2, kDivisionByZero},
      // Coal per charge: no coal (line 249 = 0) over 0 charges per hour.
      {"ZeroChargesPerHour", Make::kDerived, {{197, "0"}}, "", 2, kInvalidOperation},
      // Hot metal from the iron input over the Fe share 100 - (Si + Mn + P + S + C) = 0.
      {"HotMetalElementsHundred",
       Make::kDerived,
       {{184, "0"}, {185, "0"}, {186, "0"}, {187, "0"}, {188, "100"}},
       "",
       2,
       kDivisionByZero},
      // Slag from its oxides over the sum of its four components.
      {"SlagComponentsZero",
       Make::kDerived,
       {{189, "0"}, {190, "0"}, {191, "0"}, {192, "0"}},
       "",
       2,
       kDivisionByZero},
      // The blast moisture divides the coal moisture (0 without coal) by the hot blast: 0/0.
      {"ZeroHotBlast", Make::kDerived, {{178, "0"}}, "", 2, kInvalidOperation},
      // Ash 100 % and no volatile matter leave no carbon in the coke; the coke burnt at the
      // tuyeres divides by it.
      {"CokeWithoutCarbon", Make::kDerived, {{160, "100"}, {162, "0"}}, "", 2, kDivisionByZero},
      // Top gas of CO 50 + CO2 50 + H2 0: no nitrogen by difference for the nitrogen balance.
      {"TopGasWithoutNitrogen",
       Make::kDerived,
       {{221, "50"}, {230, "50"}, {239, "0"}},
       "",
       2,
       kDivisionByZero},
      // Heating the coal from 0 K: 1 / T0 in the heat-capacity integral.
      {"InjectantsAtZeroKelvin", Make::kDerived, {{272, "0"}}, "", 2, kDivisionByZero},
      // CO 50 + CO2 48 + H2 2 at the axis point: its nitrogen, the first pivot, is 0.
      {"ProbePointWithoutNitrogen",
       Make::kDerived,
       {{213, "50"}, {222, "48"}, {231, "2"}},
       "",
       2,
       kDivisionByZero},
      // No sinter weighed: the reference sinter's test is |0 - 0| / 0.
      {"NoSinterWeighed", Make::kDerived, {{1, "0"}, {16, "0"}}, "", 2, kInvalidOperation},
      // Eight equal probe temperatures: the fit's correlation is 0 / sqrt(0). 256 keeps the sums
      // exact, so both are exactly 0.
      {"EqualProbeTemperatures", Make::kDerived, SameAtEveryPoint(240, "256"), "", 2,
       kInvalidOperation},
      // Probe gas of CO 1 % and CO2 1 %: far less oxygen than the blast brought, so the oxygen
      // balance of each point closes only with a negative hot metal.
      {"ImpossibleProbeData", Make::kDerived,
       Joined(SameAtEveryPoint(213, "1"), SameAtEveryPoint(222, "1")), "", 1,
       kImpossibleProbeDataText},
  };
  return rows;
}

// The input of a row as kSampleName in `folder`.
void MakeInput(const BadInput& row, const fs::path& folder) {
  const fs::path input = folder / kSampleName;
  switch (row.make) {
    case Make::kDerived:
      WriteWholeFile(input, DerivedSample(row.changes));
      break;
    case Make::kBytes:
      WriteWholeFile(input, row.bytes);
      break;
    case Make::kMissing:
      break;
    case Make::kFolder:
      fs::create_directory(input);
      break;
    case Make::kNamedPipe:
      ASSERT_EQ(::mkfifo(input.c_str(), 0600), 0);
      break;
    case Make::kUnreadable:
      WriteWholeFile(input, SampleBytes());
      fs::permissions(input, fs::perms::none);
      break;
  }
}

// What the tool makes of the unchanged sample, for the rows that must not change it.
const ToolRun& SampleRun() {
  static const ToolRun result = [] {
    ScratchFolder scratch;
    fs::create_directory(scratch / "in");
    fs::create_directory(scratch / "out");
    WriteWholeFile(scratch / "in" / kSampleName, SampleBytes());
    return RunTool({kSampleName}, scratch / "out", scratch / "in");
  }();
  return result;
}

class BadInputTest : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadInputTest, EndsCleanlyWithItsExitCodeAndMessage) {
  const BadInput& row = GetParam();
  if (row.make == Make::kUnreadable && ::geteuid() == 0) {
    GTEST_SKIP() << "root reads a file without read permission";
  }
  ScratchFolder scratch;
  const fs::path in = scratch / "in";
  const fs::path out = scratch / "out";
  fs::create_directory(in);
  fs::create_directory(out);
  MakeInput(row, in);
  const std::vector<std::string> names_before = FolderNames(in);

  // The file is given by its name in the working folder, so that the window title taken from
  // the name is the same in every scratch folder.
  const ToolRun result = RunTool({kSampleName}, out, in);

  ASSERT_TRUE(result.exited) << "the tool did not exit normally; stderr:\n" << result.err;
  EXPECT_EQ(result.exit_code, row.exit_code) << "stderr:\n" << result.err;
  EXPECT_EQ(FolderNames(in), names_before) << "the tool wrote into the input's folder";
  if (row.make == Make::kDerived || row.make == Make::kBytes) {
    const std::string written = row.make == Make::kDerived ? DerivedSample(row.changes) : row.bytes;
    EXPECT_TRUE(ReadWholeFile(in / kSampleName) == written) << "the input changed";
  }
  if (row.message.empty()) {
    const ToolRun& sample = SampleRun();
    ASSERT_EQ(sample.exit_code, 0) << sample.err;
    EXPECT_EQ(result.out, sample.out) << "the input ran otherwise than the sample";
    EXPECT_EQ(result.err, sample.err);
    return;
  }
  EXPECT_EQ(result.out, "") << "a failed file wrote a results text";
  const std::vector<std::string> lines = Lines(result.err);
  const std::string prefix = std::string(kSampleName) + ": ";
  const std::size_t warnings = row.warning.empty() ? 0 : 1;
  ASSERT_EQ(lines.size(), warnings + 1) << "stderr:\n" << result.err;
  if (warnings > 0) {
    EXPECT_EQ(lines[0], prefix + "Uwaga!: " + row.warning);
  }
  const std::string& failure = lines.back();
  EXPECT_EQ(failure.substr(0, prefix.size()), prefix) << failure;
  EXPECT_NE(failure.find(row.message), std::string::npos)
      << "expected \"" << row.message << "\" in: " << failure;
}

INSTANTIATE_TEST_SUITE_P(Rows, BadInputTest, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<BadInput>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace cz::testing

// The tool's standard streams: a probe data file on standard input ("-"), the order of results
// and messages where both go to one file, and no progress codes where they cannot work.

#include <gtest/gtest.h>

#include <string>

#include "data/data_file.h"
#include "support/paths.h"
#include "support/probe_files.h"
#include "support/tool_runner.h"
#include "support/warning_texts.h"

namespace cz::testing {
namespace {

const std::string kDoubtfulWarning =
    "Uwaga!: Dane z sondy budzą wątpliwości, ale obliczenia są kontynuowane";

std::string Sample() { return ReadWholeFile(SamplePath("2023-11-05.pzd")); }

// The first `count` lines of `text`.
std::string FirstLines(const std::string& text, int count) {
  std::size_t end = 0;
  for (int line = 0; line < count; ++line) end = text.find('\n', end) + 1;
  return text.substr(0, end);
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
  return text;
}

// Standard input read as a stream gives what the same bytes give as a file; the title and the
// messages call it "standard input".
TEST(StandardInputTest, APipeGivesWhatTheSameBytesGiveAsAFile) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  const std::string sample = Sample();
  std::string longer = sample;  // the 302 values, then values that are never read
  for (int i = 0; i < 200000; ++i) longer += "1.5 more values after the date\r\n";
  const Case cases[] = {
      {"the sample", sample},
      {"a short file (its first 150 lines)", FirstLines(sample, 150)},
      {"a bad number on line 20", EditedSample({{20, "12,5,0 t"}})},
      {"several megabytes after the 302 values", longer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder scratch;
    // A dated name, so that the title comes from the file's own name and not from the random
    // scratch folder's (whose name may hold a "2").
    const std::string file = scratch / "2023-11-05.pzd";
    WriteWholeFile(file, c.bytes);
    const ToolRun from_file = RunTool({file}, scratch);
    ToolStreams streams;
    streams.input = c.bytes;
    const ToolRun from_pipe = RunTool({"-"}, scratch, {}, streams);
    ASSERT_TRUE(from_pipe.exited);
    EXPECT_EQ(from_pipe.exit_code, from_file.exit_code);
    // The title names standard input instead of the file.
    EXPECT_EQ(from_pipe.out,
              Replaced(from_file.out, "situation - 2023-11-05\n", "situation - standard input\n"));
    EXPECT_EQ(from_pipe.err, Replaced(from_file.err, file, kStandardInputName));
  }
}

TEST(StandardInputTest, TheJsonAndTheTitleNameStandardInput) {
  ScratchFolder scratch;
  ToolStreams streams;
  streams.input = Sample();
  const ToolRun run = RunTool({"--json", "-", "-"}, scratch, {}, streams);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.out.find("\"data_file_name\": \"standard input\""), std::string::npos);
}

TEST(StandardInputTest, ATerminalIsRefusedAtOnce) {
  {
    const PseudoTerminal probe;
    CZ_SKIP_WITHOUT_PSEUDO_TERMINAL(probe);
  }
  ScratchFolder scratch;
  ToolStreams streams;
  streams.input_terminal = true;
  const ToolRun run = RunTool({"-"}, scratch, {}, streams);
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_EQ(run.err, std::string(kStandardInputName) + ": " + kStandardInputIsTerminalText + "\n");
  EXPECT_EQ(run.out, "");
}

// A stream of blanks without end (a pipe from /dev/zero) is cut, not read for ever.
TEST(StandardInputTest, AStreamOfBlanksIsCut) {
  ScratchFolder scratch;
  ToolStreams streams;
  streams.input = std::string(17 * 1024 * 1024, '\0');
  const ToolRun run = RunTool({"-"}, scratch, {}, streams);
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_NE(run.err.find(kStandardInputTooLongText), std::string::npos) << run.err;
}

TEST(StandardInputTest, FolderOutputsNeedANameAndTheStreamIsReadOnce) {
  ScratchFolder scratch;
  const ToolRun folder = RunTool({"--out-dir", scratch / "out", "-"}, scratch);
  EXPECT_EQ(folder.exit_code, 2);
  EXPECT_NE(folder.err.find("standard input ('-') has no name"), std::string::npos) << folder.err;
  EXPECT_FALSE(std::filesystem::exists(scratch / "out"));
}

// Where standard output and error go to one file, each file's messages stand between the
// results of the file before it and its own results.
TEST(StandardStreamsTest, MessagesFollowTheResultsBeforeThem) {
  ScratchFolder scratch;
  const std::string first = SamplePath("2023-11-05.pzd");
  const std::string doubtful =
      WriteEditedSample(scratch, "doubtful.pzd", {{215, "16 CO 3"}, {224, "16 CO2 3"}});
  ToolStreams streams;
  streams.error_into_output = true;
  const ToolRun merged = RunTool({"-j1", first, doubtful, first}, scratch, {}, streams);
  const ToolRun apart = RunTool({"-j1", first, doubtful, first}, scratch);
  const std::string first_warnings = RunTool({first}, scratch).err;
  const std::string doubtful_warnings = RunTool({doubtful}, scratch).err;
  ASSERT_EQ(merged.exit_code, 0);
  ASSERT_EQ(apart.err, first_warnings + doubtful_warnings + first_warnings);
  const std::size_t second_heading = apart.out.find("==> " + doubtful + " <==");
  ASSERT_NE(second_heading, std::string::npos);
  const std::size_t third_heading = apart.out.find("==> " + first + " <==", second_heading);
  ASSERT_NE(third_heading, std::string::npos);
  // Each file's warnings, then its results (after the blank line between files).
  const std::string expected =
      first_warnings + apart.out.substr(0, second_heading - 1) + doubtful_warnings +
      apart.out.substr(second_heading - 1, third_heading - second_heading) + first_warnings +
      apart.out.substr(third_heading - 1);
  EXPECT_EQ(merged.out, expected);
  EXPECT_NE(doubtful_warnings.find(kDoubtfulWarning), std::string::npos);
}

// Standard error here is a file, so no progress line whatever TERM says; a dumb terminal is
// tested on a pseudo-terminal in the progress meter's tests.
TEST(StandardStreamsTest, NoControlCodesWithoutATerminal) {
  ScratchFolder scratch;
  for (const char* term : {"dumb", "xterm"}) {
    ToolStreams streams;
    streams.environment = {{"TERM", term}};
    const std::string file = SamplePath("2023-11-05.pzd");
    const ToolRun run = RunTool({"-q", file, file, file}, scratch, {}, streams);
    EXPECT_EQ(run.exit_code, 0);
    const std::string warning = file + ": Uwaga!: " + kCappedRings3To8 + "\n";
    EXPECT_EQ(run.err, warning + warning + warning) << term;  // the sample's own, nothing more
  }
}

}  // namespace
}  // namespace cz::testing

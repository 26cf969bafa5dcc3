// The programme file: a written programme reads back as it was, and every kind of bad line is
// refused with the file's name, its line number and what is wrong.
#include "charging/programme_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace cz::charging {
namespace {

const char* const kGood =
    "format = cz-charging-programme 1\n"     // 1
    "# a comment line\n"                     // 2
    "[chute]\n"                              // 3
    "length_m = 3.5   # trailing comment\n"  // 4
    "rotation_rpm = 9\n"                     // 5
    "[ore]\n"                                // 6
    "repose_inner_deg = 30.5\n"              // 7
    "[batch C]\n"                            // 8
    "material = coke\n"                      // 9
    "positions = 38:3 35:3 32:2\n"           // 10
    "[batch O]\n"                            // 11
    "material = ore\n"                       // 12
    "positions = 37.5:4 30:2\n"              // 13
    "[sequence]\n"                           // 14
    "order = C O\n";                         // 15

TEST(ProgrammeFile, ReadsKeysPositionsAndOrderAndKeepsDefaultsElsewhere) {
  const Programme p = ParseProgramme(kGood, "p.txt");
  EXPECT_DOUBLE_EQ(p.chute_length_m, 3.5);
  EXPECT_DOUBLE_EQ(p.rotation_rpm, 9.0);
  EXPECT_DOUBLE_EQ(p.ore.repose_inner_deg, 30.5);
  EXPECT_DOUBLE_EQ(p.ore.repose_outer_deg, 32.0);  // default
  EXPECT_DOUBLE_EQ(p.tilt_height_m, 3.2);          // default
  ASSERT_EQ(p.batches.size(), 2u);
  EXPECT_EQ(p.batches[1].material, Material::kOre);
  ASSERT_EQ(p.batches[1].positions.size(), 2u);
  EXPECT_DOUBLE_EQ(p.batches[1].positions[0].angle_deg, 37.5);
  EXPECT_EQ(p.batches[1].positions[0].rotations, 4);
  EXPECT_EQ(p.sequence, (std::vector<std::string>{"C", "O"}));
}

TEST(ProgrammeFile, WrittenProgrammeReadsBackUnchanged) {
  Programme p = ParseProgramme(kGood, "p.txt");
  p.normal_force = NormalForce::kSum;
  p.coke.friction = 0.123456;
  const std::string text = FormatProgramme(p);
  const Programme back = ParseProgramme(text, "back.txt");
  EXPECT_EQ(FormatProgramme(back), text);
  EXPECT_EQ(back.normal_force, NormalForce::kSum);
  EXPECT_DOUBLE_EQ(back.coke.friction, 0.123456);
}

// kGood with line `line` (1-based) replaced by `text`.
std::string WithLine(int line, const std::string& text) {
  std::istringstream in(kGood);
  std::string out, raw;
  for (int n = 1; std::getline(in, raw); ++n) out += (n == line ? text : raw) + "\n";
  return out;
}

struct BadLine {
  int line;
  const char* text;
  const char* message;
};

TEST(ProgrammeFile, BadLinesAreRefusedWithTheirLineNumber) {
  const BadLine cases[] = {
      {1, "format = cz-charging-programme 2", "p.txt, line 1: the first line must be"},
      {4, "length_m = 3,5", "p.txt, line 4: \"3,5\" is not a number for length_m"},
      {4, "lenght_m = 3.5", "p.txt, line 4: unknown key \"lenght_m\" in [chute]"},
      {4, "length_m = 12.0", "p.txt, line 4: length_m = 12.0 is outside 0.5 to 8.0 m"},
      {4, "length_m = 1e1", "p.txt, line 4: \"1e1\" is not a number"},
      {4, "length_m", "p.txt, line 4: expected \"key = value\""},
      {5, "length_m = 3.0", "p.txt, line 5: key \"length_m\" appears twice in [chute]"},
      {6, "[ores]", "p.txt, line 6: unknown section [ores]"},
      {9, "material = pellets", "p.txt, line 9: material is \"coke\" or \"ore\""},
      {10, "positions = 38:3 75:2", "p.txt, line 10: the chute angle = 75 is outside 0.0 to 70.0"},
      {10, "positions = 38:3 35:0", "p.txt, line 10: rotations 0 in \"35:0\" are outside 1 to 20"},
      {10, "positions = 38:3 35:2.5", "p.txt, line 10: rotations \"2.5\" in \"35:2.5\""},
      {10, "positions = 38", "p.txt, line 10: position \"38\" is not ANGLE:ROTATIONS"},
      {11, "[batch C]", "p.txt, line 11: section [batch C] appears twice"},
      {15, "order = C X", "p.txt, line 15: the order names batch \"X\""},
      {15, "order = C C", "p.txt, line 15: the order needs at least one coke and one ore batch"},
      {9, "", "p.txt, line 8: [batch C] has no material"},
  };
  for (const BadLine& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ParseProgramme(WithLine(c.line, c.text), "p.txt");
      ADD_FAILURE() << "accepted";
    } catch (const ProgrammeError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
}

TEST(ProgrammeFile, PositionsAndBatchesAreBoundedSoThatNoFileRunsForLong) {
  std::string positions = "positions =";
  for (int i = 0; i < 31; ++i) positions += " 30:1";
  std::string order = "order =";
  for (int i = 0; i < 13; ++i) order += i % 2 ? " O" : " C";
  const std::pair<std::string, const char*> cases[] = {
      {WithLine(10, positions), "p.txt, line 10: a batch has at most 30 positions"},
      {WithLine(15, order), "p.txt, line 15: the order holds at most 12 batches a charge"},
  };
  for (const auto& [text, message] : cases) {
    try {
      ParseProgramme(text, "p.txt");
      ADD_FAILURE() << "accepted";
    } catch (const ProgrammeError& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
}

TEST(ProgrammeFile, FileWithoutFormatLineOrOrderIsRefused) {
  EXPECT_THROW(ParseProgramme("# nothing\n", "empty.txt"), ProgrammeError);
  EXPECT_THROW(ParseProgramme("format = cz-charging-programme 1\n[batch C]\nmaterial = coke\n"
                              "positions = 30:1\n",
                              "no-order.txt"),
               ProgrammeError);
  EXPECT_THROW(ReadProgrammeFile("/nonexistent/programme.txt"), ProgrammeError);
}

TEST(ProgrammeFile, TheSampleProgrammeReads) {
  const Programme p = ReadProgrammeFile(CZ_SOURCE_DIR "/samples/charging-programme.txt");
  EXPECT_GE(p.batches.size(), 2u);
  EXPECT_GE(p.sequence.size(), 2u);
}

}  // namespace
}  // namespace cz::charging

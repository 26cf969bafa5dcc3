// The map of the data-file lines: every named line holds the number its name ends with, so a
// formula that names kBlastOxygenPct_179 reads line 179 and no other; and the two ways of
// reading a line see the same stored value.
#include "data/data_lines.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "data/calc_state.h"

namespace cz {
namespace {

// The constants of the header, read as text: "inline constexpr int NAME_DIGITS = VALUE;".
struct NamedLine {
  std::string name;
  std::string suffix;  // the digits after the last '_' of the name
  std::string value;
};

std::vector<NamedLine> NamedLines(const std::string& text) {
  const std::string start = "inline constexpr int ";
  std::vector<NamedLine> lines;
  for (std::size_t at = text.find(start); at != std::string::npos; at = text.find(start, at)) {
    at += start.size();
    const std::size_t end = text.find(';', at);
    const std::string declaration = text.substr(at, end - at);  // NAME = VALUE
    const std::size_t equals = declaration.find(" = ");
    const std::size_t underscore = declaration.rfind('_', equals);
    if (equals == std::string::npos || underscore == std::string::npos) continue;
    const std::string suffix = declaration.substr(underscore + 1, equals - underscore - 1);
    if (suffix.empty() || suffix.find_first_not_of("0123456789") != std::string::npos) continue;
    lines.push_back({declaration.substr(0, equals), suffix, declaration.substr(equals + 3)});
  }
  return lines;
}

TEST(DataLines, EveryConstantHoldsTheLineItsNameEndsWith) {
  std::ifstream file(std::string(CZ_SOURCE_DIR) + "/src/data/data_lines.h");
  ASSERT_TRUE(file) << "cannot read src/data/data_lines.h";
  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};

  std::set<std::string> seen;
  for (const NamedLine& line : NamedLines(text)) {
    EXPECT_EQ(line.suffix, line.value) << line.name << " holds line " << line.value;
    const int number = std::stoi(line.value);
    EXPECT_TRUE(number >= 1 && number <= 301) << line.name << " is not a data-file line";
    EXPECT_TRUE(seen.insert(line.value).second) << "line " << line.value << " is named twice";
  }
  EXPECT_TRUE(seen.count("179") == 1) << "the reading no longer finds the header's constants";
}

TEST(DataLines, BothReadersSeeTheStoredValueAndCorrectionsStay) {
  ResetState();
  CalcState& s = state();
  s.data_lines[kBlastOxygenPct_179] = 0.1;  // not exact in binary: widening must keep it
  EXPECT_EQ(Line(s, kBlastOxygenPct_179), static_cast<long double>(0.1));
  StoredLine(s, kBlastOxygenPct_179) = 21.0;
  EXPECT_EQ(s.data_lines[179], 21.0);
  EXPECT_EQ(StoredLine(static_cast<const CalcState&>(s), kBlastOxygenPct_179), 21.0);
  EXPECT_EQ(s.data_lines[178], 0.0) << "the neighbouring line changed";
  ResetState();
}

}  // namespace
}  // namespace cz

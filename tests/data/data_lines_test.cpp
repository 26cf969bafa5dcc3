// The map of the data-file lines: every named line holds the number its name ends with, so a
// formula that names kBlastOxygenPct_179 reads line 179 and no other; and the two ways of
// reading a line see the same stored value.
#include "data/data_lines.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "data/calc_state.h"

namespace cz {
namespace {

TEST(DataLines, EveryConstantHoldsTheLineItsNameEndsWith) {
  std::ifstream file(std::string(CZ_SOURCE_DIR) + "/src/data/data_lines.h");
  ASSERT_TRUE(file) << "cannot read src/data/data_lines.h";
  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};

  const std::regex constant(R"(inline constexpr int (k\w+?)_(\d+) = (\d+);)");
  std::set<std::string> seen;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), constant);
       it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    EXPECT_EQ(m[2].str(), m[3].str()) << m[1] << "_" << m[2] << " holds line " << m[3];
    const int line = std::stoi(m[3].str());
    EXPECT_TRUE(line >= 1 && line <= 301) << m[1] << "_" << m[2] << " is not a data-file line";
    EXPECT_TRUE(seen.insert(m[3].str()).second) << "line " << m[3] << " is named twice";
  }
  EXPECT_TRUE(seen.count("179") == 1) << "the pattern no longer matches the header's constants";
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

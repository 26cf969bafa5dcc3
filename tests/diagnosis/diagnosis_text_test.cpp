// The diagnosis as text: every threshold marked with the kind of its basis and listed with its
// reason, and the furnace's history as enough or too little.

#include "diagnosis/diagnosis_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "diagnosis/thresholds.h"

namespace cz::testing {
namespace {

bool HasLine(const std::vector<std::string>& lines, const std::string& wanted) {
  return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

TEST(DiagnosisText, EveryThresholdIsMarkedAndListedWithItsBasis) {
  const std::vector<std::string> lines = DiagnosisText(Diagnosis{});
  EXPECT_TRUE(HasLine(lines, kJudgementNote));
  for (const Threshold& t : Thresholds()) {
    const std::string mark = t.condition + " [" + BasisKindName(t.basis) + "]";
    EXPECT_NE(ThresholdCell(t.index).find(mark), std::string::npos) << t.index;
    EXPECT_FALSE(t.basis_text.empty()) << t.index;
    EXPECT_TRUE(HasLine(lines, "  " + t.index + " " + t.condition + ": " + BasisKindName(t.basis) +
                                   ": " + t.basis_text))
        << t.index;
    if (t.basis == BasisKind::kJudgement) {
      EXPECT_TRUE(RestsOnJudgement(t.index)) << t.index;
      // A judged index is held against the furnace's history.
      const std::vector<std::string>& judged = JudgedIndexNames();
      EXPECT_NE(std::find(judged.begin(), judged.end(), t.index), judged.end()) << t.index;
    }
  }
  EXPECT_FALSE(RestsOnJudgement("coke_window_count"));
  EXPECT_EQ(ThresholdCell("apex_level"), "");
}

TEST(DiagnosisText, HistoryEnoughOrTooLittle) {
  Baseline b;
  b.runs = 19;
  EXPECT_EQ(BaselineLine(b),
            "Furnace history: too little history (19 runs in the 30 days before the data date, "
            "20 needed)");
  b.runs = 1;
  EXPECT_EQ(BaselineLine(b),
            "Furnace history: too little history (1 run in the 30 days before the data date, 20 "
            "needed)");
  b.runs = 20;
  b.enough = true;
  EXPECT_EQ(BaselineLine(b), "Furnace history: 20 runs in the 30 days before the data date");
}

}  // namespace
}  // namespace cz::testing

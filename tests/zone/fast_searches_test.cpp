// The fast searches against the literal ones: the guards that hand a search back to the
// literal loop, on constructed march sequences (K2) and constructed rings (alfa and K1), and
// the same results either way.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/floating_point.h"
#include "zone/calibration_bracket.h"
#include "zone/search_handovers.h"
#include "zone/search_mode.h"
#include "zone/upper_zone_search.h"

namespace cz {
namespace {

using Outcome = CalibrationProbe::Outcome;

// A constructed calibration: what each march shows, as a string of one letter per march
// (S regular and short, R regular and reaching Tb, I irregular and short, J irregular and
// reaching Tb, F failing), with the end gas temperature of each march.
struct Marches {
  std::string kinds;
  std::vector<double> end_gas;   // degC
  double bottom_gas_temp = 0.0;  // Tb, degC: the end gas of the first march reaching it

  // The literal calibration's answer: the first march that reaches Tb or fails, or one past
  // the last when none does.
  std::int32_t LiteralFirstEvent(std::int32_t from) const {
    for (std::int32_t i = from; i < static_cast<std::int32_t>(kinds.size()); ++i) {
      if (kinds[i] == 'R' || kinds[i] == 'J' || kinds[i] == 'F') return i;
    }
    return static_cast<std::int32_t>(kinds.size());
  }

  CalibrationProbe Probe(std::int32_t i) const {
    switch (kinds[i]) {
      case 'S':
        return {Outcome::kShort, end_gas[i], {}, {}, {}};
      case 'R':
        return {Outcome::kReaches, end_gas[i], {}, {}, {}};
      case 'F':
        return {Outcome::kFailed, 0.0, {}, {}, {}};
      default:
        return {Outcome::kIrregular, end_gas[i], {}, {}, {}};
    }
  }
};

// A run of `count` marches of one kind, the end gas rising by `rise` degC per march.
struct Run {
  char kind;
  int count;
  double rise = 0.5;
};

// The marches of `runs` one after the other, the end gas from 1900 degC on.
Marches MarchesOf(std::initializer_list<Run> runs) {
  Marches m;
  double end_gas = 1900.0;
  for (const Run& run : runs) {
    for (int j = 0; j < run.count; ++j) {
      end_gas += run.rise;
      m.kinds.push_back(run.kind);
      m.end_gas.push_back(end_gas);
      if (m.bottom_gas_temp == 0.0 && (run.kind == 'R' || run.kind == 'J')) {
        m.bottom_gas_temp = end_gas;
      }
    }
  }
  if (m.bottom_gas_temp == 0.0) m.bottom_gas_temp = end_gas + 1.0;
  return m;
}

struct BracketOutcome {
  std::int32_t answer;                  // the fast search's first event
  std::optional<Handover> handed_over;  // why it tried marches in order, if it did
  std::int32_t probes;
};

BracketOutcome FastFirstEvent(const Marches& m, std::int32_t first_raised,
                              std::optional<std::int32_t> neighbour_end = std::nullopt) {
  const auto last = static_cast<std::int32_t>(m.kinds.size()) - 1;
  std::int32_t probes = 0;
  const CalibrationBracket bracket = BracketCalibration(
      first_raised, last, m.bottom_gas_temp,
      [&](std::int32_t i) {
        ++probes;
        return m.Probe(i);
      },
      neighbour_end);
  if (bracket.found) return {bracket.march, std::nullopt, probes};
  return {m.LiteralFirstEvent(bracket.march), bracket.reason, probes};
}

struct BracketCase {
  const char* name;
  Marches marches;
  std::int32_t first_raised;
  std::optional<Handover> handover;
};

std::vector<BracketCase> BracketCases() {
  return {
      // Short up to march 700, reaching from there.
      {"RegularMarchesNeedNoHandover", MarchesOf({{'S', 700}, {'R', 1300}}), 5000, std::nullopt},
      {"FirstMarchReachesTb", MarchesOf({{'R', 50}}), 5000, std::nullopt},
      // The explicit march overshoots: the end gas rises to march 40, then falls; marches 50 to
      // 52 reach Tb alone, the rest only from 200. Bisecting from march 63 up would answer 200.
      {"OvershootHandsOverFromTheFirstMarch",
       MarchesOf({{'S', 40, 1.0}, {'S', 10, -2.0}, {'R', 3, -2.0}, {'S', 147, -2.0}, {'R', 300}}),
       5000, Handover::kK2EndGasFell},
      // One march fails alone among irregular ones; no probe lands on it. The upper neighbour
      // of the bracket is irregular, so the marches are tried from the last regular short one.
      {"FailureAloneAmongIrregularMarches",
       MarchesOf({{'S', 37}, {'I', 3}, {'F', 1}, {'I', 59}, {'R', 200}}), 5000,
       Handover::kK2UpperIrregular},
      // The same failure where a probe lands on it, with good marches on both sides.
      {"FailureOnAProbe", MarchesOf({{'S', 47}, {'F', 1}, {'R', 200}}), 5000,
       Handover::kK2ProbeFailed},
      {"IrregularFirstMarch", MarchesOf({{'I', 30}, {'R', 30}}), 5000, Handover::kK2FirstIrregular},
      {"FailingFirstMarch", MarchesOf({{'F', 1}, {'R', 30}}), 5000, Handover::kK2ProbeFailed},
      // No march before K2 passes 10000 (march 300) reaches Tb: the marches from 300 on start
      // hotter each and are tried in order.
      {"EndBeyondTheStartRaise", MarchesOf({{'S', 340}, {'R', 100}}), 300, Handover::kK2StartRaise},
      {"EstimateAlreadyAbove10000", MarchesOf({{'S', 340}, {'R', 100}}), 0,
       Handover::kK2StartRaise},
      // A calibration with no end at all: every march short up to the restart limit.
      {"NoMarchEndsTheCalibration", MarchesOf({{'S', 3000}}), 5000, Handover::kK2NoEnd},
  };
}

void PrintTo(const BracketCase& c, std::ostream* os) { *os << c.name; }

class CalibrationBracketTest : public ::testing::TestWithParam<BracketCase> {};

INSTANTIATE_TEST_SUITE_P(Sequences, CalibrationBracketTest, ::testing::ValuesIn(BracketCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(CalibrationBracketTest, FindsTheLiteralFirstEvent) {
  const BracketCase& c = GetParam();
  const BracketOutcome fast = FastFirstEvent(c.marches, c.first_raised);
  EXPECT_EQ(fast.answer, c.marches.LiteralFirstEvent(0));
  EXPECT_EQ(fast.handed_over, c.handover);
  // Some 2 log2(n) probes: the point of the search.
  EXPECT_LE(fast.probes, 2 * 12 + 2);
}

// A calibration whose end gas temperature (degC) over the marches is `end_gas(i)`, reaching Tb
// from march `answer` on: regular throughout.
Marches RisingMarches(std::int32_t count, std::int32_t answer, double (*end_gas)(double)) {
  Marches m;
  for (std::int32_t i = 0; i < count; ++i) {
    m.kinds.push_back(i < answer ? 'S' : 'R');
    m.end_gas.push_back(end_gas(i));
  }
  m.bottom_gas_temp = m.end_gas[answer];
  return m;
}

// The end gas of a ring of the furnace year: some 0.07 degC a march at first, then rising ever
// faster (from 1030 degC at march 0 to Tb, 2274 degC, at march 2597).
double FurnaceLikeEndGas(double i) { return 1030.0 + 0.07 * i + std::exp(i / 370.0) - 1.0; }

// An end gas that rises by a hair a march, and by 500 degC in one.
double SteppedEndGas(double i) { return 1900.0 + 1e-4 * i + (i >= 3001.0 ? 500.0 : 0.0); }

struct ShapedCase {
  const char* name;
  double (*end_gas)(double);
  std::int32_t answer;
  std::int32_t most_probes;
};

// Where the end gas rises as in the furnace, the interpolated probes close the bracket in about
// half the probes of halving (24 for these); where interpolation keeps landing beside the
// answer, halving takes over and the search still ends within some 4 log2(n) probes.
TEST(CalibrationBracketTest, InterpolatesWhereTheEndGasRisesSmoothlyAndHalvesWhereNot) {
  const ShapedCase cases[] = {
      {"furnace-like, answer 2597", FurnaceLikeEndGas, 2597, 14},
      {"furnace-like, answer 40", FurnaceLikeEndGas, 40, 14},
      {"stepped, answer 3001", SteppedEndGas, 3001, 4 * 13 + 13},
  };
  for (const ShapedCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Marches m = RisingMarches(6000, c.answer, c.end_gas);
    const BracketOutcome fast = FastFirstEvent(m, 9000);
    EXPECT_EQ(fast.answer, c.answer);
    EXPECT_EQ(fast.handed_over, std::nullopt);
    EXPECT_LE(fast.probes, c.most_probes);
  }
}

// The march that ended the neighbouring ring's calibration guides the first probes only: near
// the answer (within the fifth either side that the rings of a furnace keep), the search closes
// in about half the probes of one without it; far from the answer, or beyond the marches there
// are, it still finds the same march. On the sequences above, the guards still hand the search
// over wherever they did (for a reason that may differ: a probe may land on the failure that
// an irregular neighbour hid before).
TEST(CalibrationBracketTest, ANeighboursEndGuidesTheProbesButNeverTheAnswer) {
  struct GuidedCase {
    const char* name;
    double (*end_gas)(double);
    std::int32_t answer;
    std::int32_t neighbour_end;
    std::int32_t most_probes;
  };
  const GuidedCase cases[] = {
      {"neighbour on the answer", FurnaceLikeEndGas, 2597, 2597, 7},
      {"neighbour a sixth lower", FurnaceLikeEndGas, 2597, 2200, 7},
      {"neighbour a sixth higher", FurnaceLikeEndGas, 2597, 3050, 7},
      {"neighbour far lower", FurnaceLikeEndGas, 2597, 40, 4 * 13},
      {"neighbour far higher", FurnaceLikeEndGas, 2597, 5900, 4 * 13},
      {"neighbour beyond the marches", FurnaceLikeEndGas, 2597, 20001, 4 * 13},
      {"neighbour at march 0", FurnaceLikeEndGas, 2597, 0, 4 * 13},
      {"answer 40, neighbour on it", FurnaceLikeEndGas, 40, 40, 9},
      {"stepped, neighbour near", SteppedEndGas, 3001, 3100, 4 * 13 + 13},
  };
  for (const GuidedCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Marches m = RisingMarches(6000, c.answer, c.end_gas);
    const BracketOutcome guided = FastFirstEvent(m, 9000, c.neighbour_end);
    EXPECT_EQ(guided.answer, c.answer);
    EXPECT_EQ(guided.handed_over, std::nullopt);
    EXPECT_LE(guided.probes, c.most_probes);
  }
  for (const BracketCase& c : BracketCases()) {
    SCOPED_TRACE(c.name);
    const std::int32_t answer = c.marches.LiteralFirstEvent(0);
    for (const std::int32_t neighbour_end : {1, answer, 2 * answer + 7}) {
      const BracketOutcome guided = FastFirstEvent(c.marches, c.first_raised, neighbour_end);
      EXPECT_EQ(guided.answer, answer) << "neighbour " << neighbour_end;
      EXPECT_EQ(guided.handed_over.has_value(), c.handover.has_value())
          << "neighbour " << neighbour_end;
    }
  }
}

// --- The upper-zone searches ----------------------------------------------------------------

struct UpperCase {
  const char* name;
  UpperZoneRing ring;
  double probe_gas_heat;      // kcal/h
  double target_burden_temp;  // degC
  double probe_temp;          // degC
  std::optional<Handover> handover;
};

// What a search leaves, or the message it ends with.
struct UpperResult {
  double a;
  double coefficient;
  std::int32_t passes;
  std::string error;

  bool operator==(const UpperResult&) const = default;
};

UpperResult RunUpperSearch(const UpperCase& c, bool literal) {
  SetLiteralSearches(literal);
  UpperResult r{kAlfaStart, 17.0, 0, ""};
  ClearFloatingPointFlags();
  try {
    SearchUpperZone(c.ring, c.probe_gas_heat, c.target_burden_temp, c.probe_temp, r.a,
                    r.coefficient, r.passes, UpperZoneSearch::kK1, 3);
  } catch (const ConvergenceError& error) {
    r.error = error.what();
  }
  SetLiteralSearches(false);
  return r;
}

std::vector<UpperCase> UpperCases() {
  const UpperZoneRing typical{250.0, 20.0, 6.0};  // the constructed furnace's ring
  return {
      // 21407 passes down to the stop.
      {"AlfaOfATypicalRing", typical, 8439000.0, 465.45454545454544, 600.0, std::nullopt},
      // 37483 passes; the probe at candidate 65535 fails (theta below 0), beyond the stop.
      {"K1OfATypicalRingWithFailuresBeyondTheStop", typical, 8439000.0, 580.0, 600.0, std::nullopt},
      // The first candidate's gas is below the probe's already: one pass.
      {"StopAtTheFirstCandidate", typical, 8439000.0, 465.45454545454544, 720.0, std::nullopt},
      // Stock-line gas hotter than the probe gas and the burden target below t0: the trial gas
      // only rises as a falls, so no candidate stops the search, which ends at a = 0.
      {"SearchWithNoStop", UpperZoneRing{700.0, 20.0, 6.0}, 8439000.0, 10.0, 600.0,
       Handover::kUpperNoStop},
  };
}

void PrintTo(const UpperCase& c, std::ostream* os) { *os << c.name; }

class UpperZoneFastSearchTest : public ::testing::TestWithParam<UpperCase> {};

INSTANTIATE_TEST_SUITE_P(Rings, UpperZoneFastSearchTest, ::testing::ValuesIn(UpperCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(UpperZoneFastSearchTest, LeavesWhatTheLiteralSearchLeaves) {
  const UpperCase& c = GetParam();
  const UpperResult literal = RunUpperSearch(c, true);
  const SearchCounts before = CurrentSearchCounts();
  const UpperResult fast = RunUpperSearch(c, false);
  const SearchCounts after = CurrentSearchCounts();
  EXPECT_EQ(fast, literal);
  EXPECT_GT(literal.passes, 0);
  for (std::size_t i = 0; i < static_cast<std::size_t>(Handover::kCount); ++i) {
    const bool expected = c.handover && static_cast<std::size_t>(*c.handover) == i;
    EXPECT_EQ(after.handovers[i] - before.handovers[i], expected ? 1u : 0u) << "reason " << i;
  }
}

TEST(UpperZoneFastSearchTest, SearchWithNoStopEndsAtZeroAsTheLiteralOneDoes) {
  const UpperCase c = UpperCases().back();
  const UpperResult fast = RunUpperSearch(c, false);
  EXPECT_NE(fast.error.find("doszło do zera"), std::string::npos) << fast.error;
  EXPECT_GT(fast.passes, 99000);
}

}  // namespace
}  // namespace cz
